/*
 * Exercises what readTestFile does around choosing a reader. That covers UTF-8 validation with the
 * place of the first bad byte, UTF-16 recognised by its mark, a size limit, and dropping a UTF-8
 * byte-order mark before the format is told. It also covers telling the format from content and
 * then from the file name, keeping problems in file order, and describe, which turns one problem
 * into a line of text. readNamed passes the file name through because the name takes part in
 * choosing the format.
 */
#include "fixtures/testfilefakes.h"
#include "testfiles/problems.h"
#include "testfiles/readtestfile.h"

#include <gtest/gtest.h>

namespace {

ReadResult readNamed(const QByteArray& bytes, const char* fileName) {
    return readTestFile(bytes, {QString::fromUtf8(fileName), {}}, fixtures::FakeFiles());
}

TEST(ReadTestFile, RefusesTextThatIsNotUtf8AtTheFirstBadByte) {
    const struct {
        const char* name;
        QByteArray bytes;
        int line;
        int column;
    } cases[] = {
        {"stray byte", "a,b\nc\xFF,d\n", 2, 2},
        {"after Cyrillic", "жж,я\nщ\xC3(,d\n", 2, 2},
        {"overlong slash", "a,\xC0\xAF\n", 1, 3},
        {"surrogate", "a,\xED\xA0\x80\n", 1, 3},
        {"past U+10FFFF", "\xF4\x90\x80\x80,a\n", 1, 1},
        {"cut short at the end", "a,b\nc,\xE2\x82", 2, 3},
        {"Latin-1 text", "caf\xE9,кафе\n", 1, 4},
        {"after a byte-order mark", "\xEF\xBB\xBF\xFE", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = readNamed(c.bytes, "list.csv");
        ASSERT_FALSE(result.has_value());
        // Reading stops at the first bad byte, so exactly one problem comes back.
        ASSERT_EQ(result.error().size(), 1);
        EXPECT_TRUE(result.error()[0].what.contains(QStringLiteral("UTF-8")));
        EXPECT_EQ(result.error()[0].place, (SourcePlace{c.line, c.column, {}}));
    }
}

TEST(ReadTestFile, ReadsUtf16AndNamesOversizedFilesForWhatTheyAre) {
    // The size is given explicitly because the bytes hold zeros, which would end a C string. The
    // eight bytes are FF FE, then a, tab and b at two bytes each, and they decode to "a\tb".
    const ReadResult utf16 = readNamed(QByteArray("\xFF\xFE"
                                                  "a\0\t\0b\0",
                                                  8),
                                       "list.txt");
    ASSERT_TRUE(utf16.has_value());
    EXPECT_TRUE(utf16->notes.contains(QStringLiteral("кодиране UTF-16LE")));

    // A file just one byte over 64 MiB is already refused, and the message states the limit.
    const ReadResult large = readNamed(QByteArray(64 * 1024 * 1024 + 1, 'a'), "big.csv");
    ASSERT_FALSE(large.has_value());
    ASSERT_EQ(large.error().size(), 1);
    EXPECT_TRUE(large.error()[0].what.contains(QStringLiteral("64 MiB")));
}

TEST(ReadTestFile, DropsAByteOrderMarkBeforeTellingTheFormat) {
    const ReadResult own =
        readNamed("\xEF\xBB\xBFziven_format = 1\n[[pair]]\nleft='a'\nright='b'\n", "");
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->test.pairs[0].left.place, (SourcePlace{3, 6, {}}));
}

// The key wins over a .csv name, and a capitalised .ZIVEN still selects the own reader, which then
// asks for the missing key. Tab-separated text is told from content alone, or from a .tsv name
// even when rows have unequal field counts. Prose and an empty file are both refused.
TEST(ReadTestFile, TellsTheFormatFromContentThenName) {
    const QByteArray own = "ziven_format = 1\n[[pair]]\nleft = 'a, b'\nright = 'c, d'\n";
    const QByteArray tomlWithoutKey = "title = 'a, b'\n[[pair]]\nleft = 'a, b'\nright = 'c, d'\n";
    const QByteArray list = "a\tb\nc\td\n";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* fileName;
        QString expected; // the format, or a part of the problem
    } cases[] = {
        {"own format by its key, whatever the name", own, "test.csv",
         QStringLiteral("Ziven (TOML)")},
        {"own format without its key, by the name", tomlWithoutKey, "test.ZIVEN",
         QStringLiteral("Липсва ключът ziven_format")},
        {"list by content", list, "", QStringLiteral("текст, разделен с табулации")},
        {"list by name though the content is unsteady", "a\tb\nc\nd\ne\n", "list.tsv",
         QStringLiteral("текст, разделен с табулации")},
        {"prose", "Just a letter.\nNothing to pair.\n", "letter.txt",
         QStringLiteral("Не е ясно в какъв формат е файлът.")},
        {"empty file", "", "", QStringLiteral("Не е ясно в какъв формат е файлът.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = readNamed(c.bytes, c.fileName);
        // A case is checked as a format name when the file reads, and as part of the first problem
        // when it does not.
        if (result) {
            EXPECT_EQ(result->test.format, c.expected);
        } else {
            ASSERT_FALSE(result.error().isEmpty());
            EXPECT_TRUE(result.error()[0].what.contains(c.expected))
                << result.error()[0].what.toStdString();
        }
    }
}

TEST(ReadTestFile, ProblemsComeInReadingOrder) {
    const ReadResult result = readNamed("a,b\nc,d,e,f\n\" \",x\nc,y\nq,\n,z\n", "list.csv");
    ASSERT_FALSE(result.has_value());
    ASSERT_EQ(result.error().size(), 4);
    QList<int> lines;
    for (const Problem& problem : result.error())
        lines += problem.place.line;
    EXPECT_EQ(lines, QList<int>({2, 3, 4, 6}));
}

// The output form is "file:line:column: what fix". A column of 0 leaves the column out, and a cell
// reference takes the place of line and column. An empty place leaves only "file:", and an empty
// file name or fix drops that part.
TEST(Describe, LeavesOutWhatIsNotKnown) {
    const QString what = QStringLiteral("Празна фраза.");
    const QString fix = QStringLiteral("Напишете я.");
    const struct {
        Problem problem;
        QString fileName;
        QString expected;
    } cases[] = {
        {{{4, 9, {}}, what, fix},
         QStringLiteral("t.ziven"),
         QStringLiteral("t.ziven:4:9: Празна фраза. Напишете я.")},
        {{{4, 0, {}}, what, fix},
         QStringLiteral("t.ziven"),
         QStringLiteral("t.ziven:4: Празна фраза. Напишете я.")},
        {{{0, 0, QStringLiteral("Лист1!B7")}, what, fix},
         QStringLiteral("t.xlsx"),
         QStringLiteral("t.xlsx:Лист1!B7: Празна фраза. Напишете я.")},
        {{{}, what, fix},
         QStringLiteral("t.ziven"),
         QStringLiteral("t.ziven: Празна фраза. Напишете я.")},
        {{{4, 9, {}}, what, {}}, {}, QStringLiteral("4:9: Празна фраза.")},
        {{{}, what, {}}, {}, QStringLiteral("Празна фраза.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(c.problem, c.fileName), c.expected);
}

} // namespace
