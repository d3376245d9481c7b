// Any test as an editable file of the program's own format: what it reads
// back is the test the original gives, pictures included, and nothing that
// is already there is replaced unless the teacher says so.
#include "appcore/testcontent.h"
#include "appcore/testexport.h"
#include "appcore/testopening.h"
#include "fixtures/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What the pupil would be shown, and the pictures' bytes in pair order.
struct Taken {
    TestContentData content;
    QList<QByteArray> pictures;
};
Taken taken(const ReadTest& read, const QString& fileTitle) {
    Taken result{toContentData(read.test, fileTitle), {}};
    for (const TestPair& pair : read.test.pairs)
        result.pictures.append(pair.picture ? pair.picture->bytes : QByteArray());
    return result;
}

TEST(Export, AnyTestReadsBackAsTheSameTest) {
    const QDir examples(QStringLiteral(ZIVEN_EXAMPLES_DIR));
    // A list whose phrase without a partner says why it has none.
    QTemporaryDir scratch;
    const QString explainedList = scratch.filePath(QStringLiteral("гора.csv"));
    fixtures::put(explainedList,
                  "pater,баща\nsilva,,\"гора:\nтук няма дясна фраза\"\nfrater,брат\n");
    const auto example = [&examples](const char* file) {
        return examples.filePath(QString::fromUtf8(file));
    };
    const struct {
        QString source;
        const char* question;
        ListChoice list;
    } cases[] = {
        {example("vocabulary.xlsx"), "", {}},
        {example("vocabulary.ods"), "", {QString(), QStringLiteral("B,A"), {}, {}, {}}},
        {example("vocabulary.tsv"), "", {}},
        {example("quiz.xml"), "2", {}}, // its pictures are embedded in the file
        {example("shapes.ziven"), "", {}},
        {explainedList, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        const QString& source = c.source;
        const ReadResult original = readTestAt(source, QString::fromUtf8(c.question), c.list);
        ASSERT_TRUE(original.has_value());
        const QString title = QFileInfo(source).completeBaseName();

        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("изнесен.ziven"));
        const auto written =
            writeExport(exportable(original->test, title, examples.path()), target, false);
        ASSERT_TRUE(written.has_value()) << written.error().toStdString();
        const ReadResult back = readTestAt(target, {});
        ASSERT_TRUE(back.has_value()) << back.error().first().what.toStdString();
        // The exported file carries the title: read back under another
        // file name, it is still the original's.
        const Taken before = taken(*original, title);
        const Taken after = taken(*back, QStringLiteral("изнесен"));
        EXPECT_EQ(after.content.left, before.content.left);
        EXPECT_EQ(after.content.right, before.content.right);
        EXPECT_EQ(after.content.explanations, before.content.explanations);
        EXPECT_EQ(after.content.title, before.content.title);
        EXPECT_EQ(after.content.layout, before.content.layout);
        EXPECT_EQ(after.content.instructions, before.content.instructions);
        EXPECT_EQ(after.pictures, before.pictures);
        EXPECT_EQ(back->test.markRule, original->test.markRule);
    }
    // The explanation of the phrase without a partner is shown, and so it
    // went through the export.
    const ReadResult explained = readTestAt(explainedList, {});
    ASSERT_TRUE(explained.has_value());
    const TestContentData content = toContentData(explained->test, {});
    ASSERT_EQ(content.left.size(), 3);
    EXPECT_EQ(content.left[2], QStringLiteral("silva"));
    EXPECT_EQ(content.explanations.value(2),
              (PhraseExplanation{
                  true, {QStringLiteral("гора:"), QStringLiteral("тук няма дясна фраза")}}));
}

TEST(Export, WhatIsThereAlreadyIsKeptUnlessReplaced) {
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("t.ziven"));
    const auto contents = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    using fixtures::put;
    TestFile test = toTestFile(builtinContentData());
    test.pairs[0].picture = PictureFile{QStringLiteral("../elsewhere/a.png"), "one", {}};
    test.pairs[1].picture = PictureFile{QStringLiteral("b/a.png"), "two", {}};
    test = exportable(test, {}, out.path());
    // Inside the target's folder, whatever the source named.
    EXPECT_EQ(test.pairs[0].picture->name, QStringLiteral("a.png"));
    EXPECT_EQ(test.pairs[1].picture->name, QStringLiteral("b/a.png"));

    put(target, "mine");
    auto written = writeExport(test, target, false);
    ASSERT_FALSE(written.has_value());
    EXPECT_TRUE(written.error().contains(QStringLiteral("--force")));
    EXPECT_EQ(contents(target), "mine");
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("a.png"))));

    // A picture of other bytes under the same name is another file.
    QFile::remove(target);
    put(out.filePath(QStringLiteral("a.png")), "another");
    written = writeExport(test, target, false);
    ASSERT_FALSE(written.has_value());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(contents(out.filePath(QStringLiteral("a.png"))), "another");

    put(target, "mine");
    written = writeExport(test, target, true);
    ASSERT_TRUE(written.has_value()) << written.error().toStdString();
    EXPECT_EQ(contents(out.filePath(QStringLiteral("a.png"))), "one");
    EXPECT_EQ(contents(out.filePath(QStringLiteral("b/a.png"))), "two");
    EXPECT_TRUE(contents(target).contains("picture = \"b/a.png\""));

    // Pictures go beside a file, so standard output takes only a test
    // without them; a folder that is not there is named.
    EXPECT_FALSE(writeExport(test, QStringLiteral("-"), false).has_value());
    written = writeExport(test, out.filePath(QStringLiteral("няма/t.ziven")), false);
    ASSERT_FALSE(written.has_value());
    EXPECT_TRUE(written.error().startsWith(QStringLiteral("няма папка")))
        << written.error().toStdString();
}

} // namespace
