/*
 * Checks how the reader of the own TOML-based test format reports malformed input, and how it
 * handles text saved in single-byte code pages or UTF-16. Each case goes through readOwn, which
 * hands the bytes to readTestFile under a .ziven name with the fake file fixtures. The ReadResult
 * is then examined in one of two ways: as a test with its notes and remarks, or as a list of
 * problems. Every case lives in a table walked under SCOPED_TRACE, so a failure names its row.
 */
#include "fixtures/testfilefakes.h"
#include "readertesting.h"
#include "testfiles/readtestfile.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// Reads bytes as if they came from a file named test.ziven, so every case reaches the own-format
// reader whatever its content. The second field of the options is left empty.
ReadResult readOwn(const QByteArray& bytes) {
    return readTestFile(bytes, {QStringLiteral("test.ziven"), {}}, fixtures::FakeFiles());
}

// Appended after every case, so each file would be a complete test except for the line under
// scrutiny.
const QByteArray pairs = "[[pair]]\nleft = \"a\"\nright = \"b\"\n";

// True when Cyrillic letters outnumber Latin ones; digits, spaces, quotes and punctuation count
// for neither. For example, "„words“ не е в кавички" has 11 Cyrillic letters against 5 Latin, so a
// message that quotes a Latin word still passes.
bool isBulgarian(const QString& text) {
    qsizetype cyrillic = 0;
    qsizetype latin = 0;
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Cyrillic) ++cyrillic;
        if (c.script() == QChar::Script_Latin) ++latin;
    }
    return cyrillic > latin;
}

// Each malformed line is told in Bulgarian, at its line and column, with how
// to mend it; never in the parser's English.
TEST(OwnFormatMessages, MalformedLinesAreToldInTheTeachersWords) {
    const struct {
        const char* name;
        QByteArray text;  // after the version line
        const char* what; // a part of the message
        const char* fix;  // a part of how to mend it
        int line;
        int column;
    } cases[] = {
        {"missing closing quote", "title = \"Латински думи\n", "няма затваряща кавичка „\"“",
         "Сложете „\"“ в края", 2, 23},
        {"missing closing apostrophe", "title = 'думи\n", "няма затварящ апостроф „'“", "„'“", 2,
         14},
        {"text open to the end of the file", "title = \"\"\"думи\n",
         "отворен тук с \"\"\", не е затворен", "\"\"\"", 2, 9},
        {"bare word", "title = words\n", "Текстът „words“ не е в кавички", "title = \"words\"", 2,
         9},
        {"bare word in a pair", "[[pair]]\nleft = pater\nright = 'баща'\n",
         "„pater“ не е в кавички", "left = \"pater\"", 3, 8},
        {"bare word that starts like true", "title = trees\n", "„trees“ не е в кавички", "", 2, 9},
        {"bare Cyrillic word", "title = думи\n", "Знакът „д“ стои извън кавички", "в кавички", 2,
         9},
        {"repeated key", "[[pair]]\nleft = 'pater'\nleft = 'mater'\nright = 'баща'\n",
         "Ключът „left“ вече е даден", "[[pair]]", 4, 8},
        {"repeated section", "[unpaired]\nleft = ['x']\n[unpaired]\n",
         "Разделът [unpaired] е даден втори път", "един раздел", 4, 1},
        {"single brackets before double", "[pair]\nleft = 'a'\nright = 'b'\n[[pair]]\n",
         "[[pair]] следва раздел [pair]", "[[pair]]", 5, 1},
        {"missing bracket", "[[pair]\nleft = 'a'\nright = 'b'\n", "свършва без „]]“", "[[pair]]", 2,
         8},
        {"missing bracket of a section", "[unpaired\nleft = ['a']\n", "свършва без „]“", "[layout]",
         2, 10},
        {"missing comma between Cyrillic texts", "[unpaired]\nleft = [\"а\" \"б\"]\n",
         "Между текстовете в списъка липсва запетая", "[\"а\", \"б\"]", 3, 13},
        {"missing comma between Latin texts", "[unpaired]\nleft = [\"a\" \"b\"]\n",
         "Между текстовете в списъка липсва запетая", "[\"а\", \"б\"]", 3, 13},
        {"list never closed", "[unpaired]\nleft = [\"a\", \"b\"\nright = ['c']\n",
         "Списъкът, отворен с „[“ по-горе, не е затворен", "„]“", 4, 1},
        {"doubled comma", "[unpaired]\nleft = [\"a\",, \"b\"]\n", "излишна запетая", "", 3, 13},
        {"bad escape", "title = \"C:\\ucilishte\"\n", "\\u", "апострофи", 2, 15},
        {"unknown escape", "title = \"a\\qb\"\n", "„\\q“ не е познато означение", "„\\\\“", 2, 12},
        {"value of unknown type", "title = +\n", "не е текст, число или списък", "в кавички", 2, 9},
        {"no value", "title =\n", "След „=“ липсва стойност", "", 2, 8},
        {"no equals sign", "title 'a'\n", "липсва знакът „=“", "title = \"…\"", 2, 7},
        {"two texts on a line", "title = 'a' 'b'\n", "След текста на този ред започва втори", "", 2,
         13},
        {"a number with a space", "[layout]\nwindow_width = 12 000\n",
         "След стойността на този ред стои още нещо („0“)", "", 3, 19},
        {"leading zero", "[layout]\nwindow_width = 0120\n", "Числото тук не е написано",
         "водещи нули", 3, 20},
        {"a date-like value", "title = 2024-13-01\n", "дата", "в кавички", 2, 16},
        {"a stray mark first on a line", "= 'a'\n", "Редът не започва с ключ или раздел", "#", 2,
         1},
        {"a dangling comma in braces", "x = {a = 1,}\n", "„{ }“", "без запетая", 2, 12},
        {"a control character in a text", "title = \"a\x01\"\n", "невидим управляващ знак",
         "Изтрийте", 2, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = readOwn("ziven_format = 1\n" + c.text + pairs);
        ASSERT_FALSE(result.has_value());
        // Only the first problem is checked; any further ones are not constrained.
        const Problem& problem = result.error().first();
        EXPECT_TRUE(problem.what.contains(QString::fromUtf8(c.what))) << problem.what.toStdString();
        // An empty fix in the table asks nothing of the message, since QString::contains with an
        // empty string is true.
        EXPECT_TRUE(problem.fix.contains(QString::fromUtf8(c.fix))) << problem.fix.toStdString();
        // The third member is a cell reference, which stays empty for a text file.
        EXPECT_EQ(problem.place, (SourcePlace{c.line, c.column, {}}));
        // The message and fix together must be mostly Cyrillic, and the parser's own English
        // wording must not leak through.
        EXPECT_TRUE(isBulgarian(problem.what + problem.fix)) << problem.what.toStdString();
        EXPECT_FALSE(problem.what.contains(QStringLiteral("Error while parsing")));
    }
}

// The validity check makes an encoding name that this Qt build does not know fail the test
// visibly, with the name in the output.
QByteArray encoded(const QString& text, const char* encoding) {
    QStringEncoder encoder(encoding);
    EXPECT_TRUE(encoder.isValid()) << encoding;
    return encoder.encode(text);
}

// The same proverbs test, saved as UTF-8, in three Cyrillic single-byte code pages and as UTF-16,
// must read to the same pairs; only the code pages draw a remark.
TEST(OwnFormatMessages, CodePageTextIsReadWithTheEncodingNamed) {
    const QString text =
        QStringLiteral("ziven_format = 1\ntitle = \"Латински пословици\"\n"
                       "[[pair]]\nleft = \"nota bene\"\nright = \"запомни добре\"\n"
                       "[[pair]]\nleft = \"de facto\"\nright = \"според действителността\"\n"
                       "[unpaired]\nright = [\"в пълен състав\", \"отбележи\"]\n");
    // The UTF-8 reading is the reference that every other encoding is compared with, and it draws
    // no remark.
    const ReadResult expected = readOwn(text.toUtf8());
    ASSERT_TRUE(expected.has_value()) << problemsOf(expected).toStdString();
    EXPECT_TRUE(expected->remarks.isEmpty());
    for (const char* encoding : {"windows-1251", "KOI8-R", "IBM866"}) {
        SCOPED_TRACE(encoding);
        const ReadResult result = readOwn(encoded(text, encoding));
        ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
        EXPECT_EQ(result->test, expected->test);
        // The note and the remark name the encoding in lower case, so "KOI8-R" is looked for as
        // "koi8-r".
        const QString name = QString::fromUtf8(encoding).toLower();
        EXPECT_TRUE(result->notes.contains(QStringLiteral("кодиране %1").arg(name)));
        // Exactly one remark is expected: it names the guessed encoding and points at the
        // --encoding option.
        ASSERT_EQ(result->remarks.size(), 1);
        EXPECT_TRUE(result->remarks[0].what.contains(name));
        EXPECT_TRUE(result->remarks[0].fix.contains(QStringLiteral("--encoding")));
    }
    // UTF-16 with its byte-order mark leaves no doubt.
    const ReadResult utf16 = readOwn(encoded(QChar(0xFEFF) + text, "UTF-16LE"));
    // With the byte-order mark, the reader gives the same test and adds no remark.
    ASSERT_TRUE(utf16.has_value()) << problemsOf(utf16).toStdString();
    EXPECT_EQ(utf16->test, expected->test);
    EXPECT_TRUE(utf16->remarks.isEmpty());

    // A code page too short to tell is refused with the likely ones and how
    // an editor saves UTF-8.
    const ReadResult unsure =
        readOwn(encoded(QStringLiteral("ziven_format = 1\ntitle = \"é\"\n"), "windows-1252"));
    ASSERT_FALSE(unsure.has_value());
    EXPECT_EQ(unsure.error().first().place, (SourcePlace{2, 10, {}}));
    EXPECT_TRUE(unsure.error().first().fix.contains(QStringLiteral("--encoding")));
    EXPECT_TRUE(unsure.error().first().fix.contains(QStringLiteral("текстовия редактор")));
}

} // namespace
