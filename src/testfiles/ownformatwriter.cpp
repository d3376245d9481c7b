/*
 * Turns a TestFile into TOML text by appending lines to one QString and encoding it as UTF-8 at
 * the end. The version key comes first, then the top-level keys title, instructions, results and
 * marks, then the [layout] table, the [[pair]] entries and the [unpaired] table. The top-level
 * keys must come before every header, because in TOML a key after a header belongs to that table.
 */
#include "ownformatwriter.h"

#include "ownformat.h"

namespace {

void appendEscape(QString& out, uint c) {
    // TOML's short escapes; any other control character is written as \uXXXX.
    static constexpr struct {
        char c;
        const char* escape;
    } shortEscapes[] = {{'"', "\\\""}, {'\\', "\\\\"}, {'\b', "\\b"}, {'\t', "\\t"},
                        {'\n', "\\n"}, {'\f', "\\f"},  {'\r', "\\r"}};
    for (const auto& entry : shortEscapes) {
        if (c == static_cast<uint>(entry.c)) {
            out += QLatin1String(entry.escape);
            return;
        }
    }
    out += QStringLiteral("\\u%1").arg(c, 4, 16, QLatin1Char('0'));
}

// The C0 controls and DEL; tab is among them, so basicString writes it as \t.
bool isControl(uint c) {
    return c < 0x20 || c == 0x7F;
}

// A one-line TOML string: quotes, backslashes and control characters escaped.
QString basicString(const QString& text) {
    QString out = QStringLiteral("\"");
    out.reserve(text.size() + 2);
    for (const uint c : text.toUcs4()) {
        if (isControl(c) || c == '"' || c == '\\') {
            appendEscape(out, c);
        } else {
            out += QStringView(QChar::fromUcs4(c));
        }
    }
    return out + QLatin1Char('"');
}

// A multi-line TOML string whose lines stand as they are in the file. Line
// breaks and tabs stay literal; a quote is escaped only where it could run
// into the closing """, so quotes in running text read naturally.
QString multiLineString(const QString& text) {
    const QList<uint> chars = text.toUcs4();
    // TOML drops a line break right after the opening quotes, so the text starts on the next line
    // of the file exactly as written.
    QString out = QStringLiteral("\"\"\"\n");
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const uint c = chars[i];
        // A quote is escaped when another quote follows it or it is the last character. So no two
        // raw quotes stand together and none touches the closing ones: a""b is written a\""b, and
        // a text ending in a quote ends with \"""".
        const bool quoteRuns = c == '"' && (i + 1 == chars.size() || chars[i + 1] == '"');
        // A carriage return is still escaped, so a Windows line end is written as \r before a raw
        // line break.
        if ((isControl(c) && c != '\n' && c != '\t') || c == '\\' || quoteRuns) {
            appendEscape(out, c);
        } else {
            out += QStringView(QChar::fromUcs4(c));
        }
    }
    return out + QStringLiteral("\"\"\"");
}

QString textValue(const QString& text) {
    return text.contains(QLatin1Char('\n')) ? multiLineString(text) : basicString(text);
}

// An array of values already written as TOML: one line for one value, else
// one value a line.
QString valueArray(const QStringList& values) {
    // One value gives [x]. Otherwise each value sits on its own indented line with a trailing
    // comma, which TOML accepts.
    if (values.size() == 1) return QLatin1Char('[') + values.first() + QLatin1Char(']');
    QString out = QStringLiteral("[\n");
    for (const QString& value : values)
        out += QStringLiteral("    ") + value + QStringLiteral(",\n");
    return out + QLatin1Char(']');
}

QStringList basicStrings(const QStringList& texts) {
    QStringList values;
    values.reserve(texts.size());
    for (const QString& text : texts)
        values += basicString(text);
    return values;
}

QString stringArray(const QStringList& texts) {
    return valueArray(basicStrings(texts));
}

QString phraseArray(const QList<Phrase>& phrases) {
    QStringList values;
    values.reserve(phrases.size());
    for (const Phrase& phrase : phrases)
        values += basicString(phrase.text);
    return valueArray(values);
}

// An inline table is one line in TOML, so its explanation is a one-line array.
QString unpairedLeftArray(const QList<UnpairedLeftPhrase>& phrases) {
    QStringList values;
    values.reserve(phrases.size());
    for (const UnpairedLeftPhrase& phrase : phrases) {
        if (phrase.explanation.isEmpty()) {
            values += basicString(phrase.text);
        } else {
            // basicString escapes every line break, so the inline table stays on one line. A
            // phrase without an explanation stays a bare string, so the array may mix strings and
            // tables.
            values += QStringLiteral("{ phrase = %1, explanation = [%2] }")
                          .arg(basicString(phrase.text),
                               basicStrings(phrase.explanation).join(QStringLiteral(", ")));
        }
    }
    return valueArray(values);
}

// The i-th value of test.layout is written under the i-th name.
const char* const layoutNames[] = {"window_width", "left_list_left", "left_list_width",
                                   "right_list_left", "right_list_width"};

} // namespace

QByteArray writeTestFile(const TestFile& test) {
    QString out;
    // looksLikeOwnFormat recognises the format by this version line.
    out += QStringLiteral("%1 = %2\n")
               .arg(QString::fromLatin1(ownFormatVersionKey))
               .arg(ownFormatVersion);
    if (!test.title.isEmpty())
        out += QStringLiteral("title = ") + basicString(test.title) + QLatin1Char('\n');
    if (!test.instructions.isEmpty()) {
        out += QStringLiteral("instructions = ") + textValue(test.instructions) + QLatin1Char('\n');
    }
    if (!test.resultsFolder.isEmpty()) {
        out += QStringLiteral("results = ") + basicString(test.resultsFolder) + QLatin1Char('\n');
    }
    // A linear rule writes nothing. Otherwise the lowest percent for each grade from 3 to 6 is
    // written with up to 15 significant digits, for example marks = { 3 = 50, 4 = 62.5, 5 = 75, 6
    // = 87.5 }.
    if (!test.markRule.isLinear()) {
        out += QStringLiteral("marks = {");
        for (int whole = 3; whole <= 6; ++whole)
            out += QStringLiteral(" %1 = %2%3")
                       .arg(whole)
                       .arg(QString::number(test.markRule.lowestPercentFor(whole), 'g', 15))
                       .arg(whole < 6 ? QStringLiteral(",") : QString());
        out += QStringLiteral(" } # най-ниският процент верни за оценките 3, 4, 5 и 6\n");
    }
    // Any count other than one value per name, five, leaves the whole [layout] table out.
    if (test.layout.size() == qsizetype(std::size(layoutNames))) {
        out += QStringLiteral("\n[layout] # в туипове, 1440 на инч\n");
        for (qsizetype i = 0; i < test.layout.size(); ++i) {
            out += QStringLiteral("%1 = %2\n")
                       .arg(QString::fromLatin1(layoutNames[i]))
                       .arg(test.layout[i]);
        }
    }
    // Left and right are always written, even when empty; explanation and picture are written only
    // when present, the picture as its name alone.
    for (const TestPair& pair : test.pairs) {
        out += QStringLiteral("\n[[pair]]\nleft = ") + basicString(pair.left.text);
        out += QStringLiteral("\nright = ") + basicString(pair.right.text) + QLatin1Char('\n');
        if (!pair.explanation.isEmpty()) {
            out += QStringLiteral("explanation = ") + stringArray(pair.explanation) +
                   QLatin1Char('\n');
        }
        if (pair.picture)
            out +=
                QStringLiteral("picture = ") + basicString(pair.picture->name) + QLatin1Char('\n');
    }
    if (!test.unpairedLeft.isEmpty() || !test.unpairedRight.isEmpty()) {
        out += QStringLiteral("\n[unpaired] # фрази, които не са в двойка\n");
        if (!test.unpairedLeft.isEmpty())
            out += QStringLiteral("left = ") + unpairedLeftArray(test.unpairedLeft) +
                   QLatin1Char('\n');
        if (!test.unpairedRight.isEmpty())
            out += QStringLiteral("right = ") + phraseArray(test.unpairedRight) + QLatin1Char('\n');
    }
    return out.toUtf8();
}
