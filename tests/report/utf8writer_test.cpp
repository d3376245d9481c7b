// The report's pages and tables are written straight into UTF-8: what the
// writer makes is what Qt's encoder makes of the same text, however the
// text comes in pieces and however large it grows.
#include "report/utf8writer.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(Utf8Writer, WritesWhatQtEncodes) {
    const struct {
        const char* name;
        QString text;
        QByteArray utf8; // empty: what QString::toUtf8() gives
    } cases[] = {
        {"ASCII", QStringLiteral("sententia 18; \"ignis\"\r\n"), {}},
        {"Cyrillic and marks", QStringLiteral("Вярната: „огън“ – 100%"), {}},
        {"two bytes at the edge",
         QString(QChar(0x7F)) + QChar(0x80) + QChar(0x7FF) + QChar(0x800),
         {}},
        {"outside the basic plane", QString::fromUcs4(U"😀 \U0010FFFF"), {}},
        {"a high surrogate alone at the end", QStringLiteral("a") + QChar(0xD83D),
         QByteArray("a\xEF\xBF\xBD")},
        {"a low surrogate alone", QString(QChar(0xDE00)) + u'b',
         QByteArray("\xEF\xBF\xBD"
                    "b")},
        {"a high surrogate before a letter", QString(QChar(0xD83D)) + u'c',
         QByteArray("\xEF\xBF\xBD"
                    "c")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Utf8Writer out(0);
        out += c.text;
        EXPECT_EQ(out.bytes(), c.utf8.isEmpty() ? c.text.toUtf8() : c.utf8);
    }
}

TEST(Utf8Writer, GrowsFromAnyStartAndKeepsEveryPiece) {
    Utf8Writer out(1);
    QString all;
    for (int i = 0; i < 20000; ++i) {
        const QString piece = QStringLiteral("ред %1 ").arg(i);
        out += piece;
        out += std::string_view("ab");
        out += ';';
        all += piece + QStringLiteral("ab;");
    }
    const qsizetype before = out.size();
    out += QString(100000, u'ж');
    all += QString(100000, u'ж');
    EXPECT_EQ(out.since(before).size(), 200000u);
    EXPECT_EQ(out.bytes(), all.toUtf8());
}

} // namespace
