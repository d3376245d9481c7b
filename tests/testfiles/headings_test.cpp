/*
 * Tests how the list reader decides whether a CSV file's first row is a row of headings. Each case
 * goes through readList, which reads the text with a ListChoice. An empty header leaves the
 * decision to the reader, and "yes" forces the first row to be headings. The checks cover the
 * number of pairs and the first pair. They also cover the notes naming the columns used and
 * whether a heading row was found, and remarks that warn without failing the read. Later tests
 * cover rows whose partner is empty, a sheet built with the workbook fixture, and namesAColumn,
 * the per-word test behind the guess.
 */
#include "fixtures/testfilefakes.h"
#include "fixtures/workbookfixtures.h"
#include "readertesting.h"
#include "testfiles/headings.h"
#include "testfiles/problems.h"
#include "testfiles/readtestfile.h"

#include <gtest/gtest.h>

namespace {

// The header text is copied into the ListChoice as given. The empty default lets the reader guess,
// and "yes" forces a heading row. Files come from an empty FakeFiles, so no file lookup can find
// anything.
ReadResult readList(const QByteArray& text, const char* header = "") {
    ListChoice list;
    list.header = QString::fromUtf8(header);
    return readTestFile(text, ReadOptions{QStringLiteral("list.csv"), {}, list},
                        fixtures::FakeFiles());
}

// Twelve Latin words and their meanings, one pair a line.
const QByteArray twelvePairs = "pater;баща\nmater;майка\nfilius;син\nfilia;дъщеря\nfrater;брат\n"
                               "soror;сестра\naqua;вода\nterra;земя\nventus;вятър\nignis;огън\n"
                               "lux;светлина\nnox;нощ\n";

// Each heading row is put above the twelve pairs. Being read as headings means exactly 12 pairs
// with "pater" first, the note "заглавен ред 1" and no remark. The rows vary capitals, trailing
// punctuation, spaces around words, parentheses, slashes and scripts, so a row counts as headings
// with or without these.
TEST(Headings, AFirstRowNamingLanguagesOrColumnsIsHeadings) {
    const char* const headings[] = {
        "Латински;Български",    "Английски;Български", "Дума;Синоним",
        "Латински;Превод",       "НЕМСКИ;Значение:",    "Latin;English",
        "Deutsch;Български",     "français;Руски",      "Ελληνικά;Гръцки език",
        "русский;bulgarian",     "Word 1;Word 2",       "  Term  ;translation.",
        "Дума (Term);Обяснение", "español;italiano",    "Латински / Latin;Значение",
        "Испански;Италиански",   "latina;Meaning",      "Explanation;Definition",
    };
    for (const char* heading : headings) {
        SCOPED_TRACE(heading);
        const ReadResult result = readList(QByteArray(heading) + '\n' + twelvePairs);
        ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
        EXPECT_EQ(result->test.pairs.size(), 12);
        EXPECT_EQ(result->test.pairs.first().left.text, QStringLiteral("pater"));
        EXPECT_TRUE(result->notes.contains(QStringLiteral("заглавен ред 1")));
        EXPECT_TRUE(result->remarks.isEmpty());
    }
}

// Here the words need not be known: the rows below leave some columns of a wider first row empty.
// The first note names the columns chosen. In the French–German row only columns 1 and 3 hold text
// below, so the pairs are maison=Haus and so on. The third case shows that one extra column is
// taken as an explanation column, and its first row stays a pair. The last case shows that a plain
// pair is not mistaken for headings.
TEST(Headings, AFirstRowOverColumnsTheRowsLeaveEmptyIsHeadings) {
    const struct {
        const char* name;
        QByteArray text;
        const char* pairs;
        const char* columns;
    } cases[] = {
        {"a French–German list: 13 fields, two named alike, one unnamed",
         "francais;sens2;allemand;sens2;;exemple;theme;genre;pluriel;niveau;page;remarque;"
         "source\n"
         "maison;;Haus;;;;;;;;;;\nchat;;Katze;;;;;;;;;;\nlivre;;Buch;;;;;;;;;;\n",
         "maison=Haus | chat=Katze | livre=Buch", "колони 1 (вляво), 3 (вдясно)"},
        {"headings in no known word", "aa;bb;cc;dd\nx;y\nz;w\n", "x=y | z=w",
         "колони 1 (вляво), 2 (вдясно)"},
        {"one column left empty below is an explanation, not headings", "a;b;защо\nc;d\ne;f\n",
         "a=b | c=d | e=f", "колони 1 (вляво), 2 (вдясно), 3 (обяснение)"},
        {"a pair whose words are no headings", "pater;баща\nmater;майка\n",
         "pater=баща | mater=майка", "колони 1 (вляво), 2 (вдясно)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = readList(c.text);
        ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
        EXPECT_EQ(pairsOf(result), QString::fromUtf8(c.pairs));
        EXPECT_EQ(result->notes.first(), QString::fromUtf8(c.columns));
    }
}

// A first row that may be headings but does not settle it is read as a pair. That gives 13 pairs
// and the note "без заглавен ред". Only the doubtful cases get a remark, at row 1 column 1,
// suggesting "--header yes"; lower-case pairs and a single capital get none.
TEST(Headings, AFirstRowThatMayBeHeadingsIsReadAsAPairWithARemark) {
    const struct {
        const char* name;
        QByteArray first;
        bool remarked;
    } cases[] = {
        {"one cell names a column", "Латински;на български", true},
        {"capitals over lower case", "Suomi;Фински", true},
        {"a pair in lower case", "canis;куче", false},
        {"a pair with a capital on one side", "Roma;столицата на Италия", false},
    };
    // A test of language names: the first row names languages as every row does.
    const ReadResult languages =
        readList("German;немски\nFrench;френски\nSpanish;испански\nGreek;гръцки\n");
    // Every row of this list names languages, so nothing sets the first row apart. All four rows
    // stay pairs, and one remark points to --header yes.
    ASSERT_TRUE(languages.has_value()) << problemsOf(languages).toStdString();
    EXPECT_EQ(languages->test.pairs.size(), 4);
    ASSERT_EQ(languages->remarks.size(), 1);
    EXPECT_TRUE(languages->remarks[0].fix.contains(QStringLiteral("--header yes")));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = readList(c.first + '\n' + twelvePairs);
        ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
        EXPECT_EQ(result->test.pairs.size(), 13);
        EXPECT_TRUE(result->notes.contains(QStringLiteral("без заглавен ред")));
        ASSERT_EQ(result->remarks.size(), c.remarked ? 1 : 0);
        if (!c.remarked) continue;
        const Problem& remark = result->remarks.first();
        EXPECT_EQ(remark.place, (SourcePlace{1, 1, {}}));
        EXPECT_TRUE(remark.what.contains(QStringLiteral("може да е заглавен ред")));
        EXPECT_TRUE(remark.fix.contains(QStringLiteral("--header yes")));
        // Reading the same text again with the header forced to "yes" drops the first row, so 13
        // pairs become 12.
        EXPECT_EQ(readList(c.first + '\n' + twelvePairs, "yes")->test.pairs.size(), 12);
    }
}

// A row with one side empty does not fail the read when all such rows are on the same side. The
// phrase becomes unpaired, with a remark naming its row and the empty column. describe puts the
// file name, line and column before the text.
TEST(Headings, APhraseWithoutAPartnerIsNamedWithoutFailing) {
    const ReadResult result = readList("Латински;Български\npater;баща\nmater;\nfrater;брат\n");
    ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
    ASSERT_EQ(result->remarks.size(), 1);
    EXPECT_EQ(describe(result->remarks[0], QStringLiteral("думи.csv")),
              QStringLiteral("думи.csv:3:1: „mater“ остава без двойка: на ред 3 колона 2 е "
                             "празна. Ако фразата е без двойка нарочно, за да затрудни избора, "
                             "всичко е наред; иначе допишете двойката ѝ."));
    // The mirror case: an empty left cell is named as column 1.
    const ReadResult right = readList("Латински;Български\npater;баща\n;син\n");
    ASSERT_TRUE(right.has_value()) << problemsOf(right).toStdString();
    ASSERT_EQ(right->remarks.size(), 1);
    EXPECT_TRUE(right->remarks[0].what.startsWith(
        QStringLiteral("„син“ остава без двойка: на ред 3 колона 1 е празна")));

    // Many such rows: the first twenty by name, the rest counted.
    QByteArray many = "Латински;Български\npater;баща\n";
    // 23 unpaired rows give 21 remarks. Remarks 0 to 19 name "verbum 1" to "verbum 20", and the
    // last counts the other 3.
    for (int n = 1; n <= 23; ++n)
        many += "verbum " + QByteArray::number(n) + ";\n";
    const ReadResult counted = readList(many);
    ASSERT_TRUE(counted.has_value()) << problemsOf(counted).toStdString();
    ASSERT_EQ(counted->remarks.size(), 21);
    EXPECT_TRUE(counted->remarks[19].what.startsWith(QStringLiteral("„verbum 20“")));
    EXPECT_EQ(counted->remarks[20].what, QStringLiteral("Още 3 фрази остават без двойка."));

    // Unpaired phrases on both sides remain a problem; a phrase of spaces, an error.
    EXPECT_FALSE(readList("a;b\nc;\n;d\n").has_value());
    EXPECT_FALSE(readList("a;b\nc;\" \"\n").has_value());

    // The same check on a spreadsheet. Row 10 follows row 2, and its B cell is absent. The
    // remark's place is the cell "Думи!A10" instead of a line, and its text names the empty cell
    // B10. In pairsOf's text an unpaired left phrase ends in '+'.
    fixtures::Xlsx book;
    // Builds one inline-string cell of the sheet XML. The text goes in as given, with no XML
    // escaping.
    const auto cell = [](const char* reference, const char* text) {
        return QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>")
            .arg(QString::fromUtf8(reference), QString::fromUtf8(text));
    };
    book.sheets = {{QStringLiteral("Думи"), QStringLiteral("<row r=\"1\">") +
                                                cell("A1", "Латински") + cell("B1", "Превод") +
                                                QStringLiteral("</row><row r=\"2\">") +
                                                cell("A2", "pater") + cell("B2", "баща") +
                                                QStringLiteral("</row><row r=\"10\">") +
                                                cell("A10", "mater") + QStringLiteral("</row>")}};
    const ReadResult sheet =
        readTestFile(book.bytes(), {QStringLiteral("думи.xlsx"), {}}, fixtures::FakeFiles());
    ASSERT_TRUE(sheet.has_value()) << problemsOf(sheet).toStdString();
    EXPECT_EQ(pairsOf(sheet), QStringLiteral("pater=баща | mater+"));
    ASSERT_EQ(sheet->remarks.size(), 1);
    EXPECT_EQ(sheet->remarks[0].place.cell, QStringLiteral("Думи!A10"));
    EXPECT_TRUE(sheet->remarks[0].what.startsWith(
        QStringLiteral("„mater“ остава без двойка: клетка Думи!B10 е празна")));
}

// The per-word test behind the guess. Capitals, a trailing colon or dash, surrounding spaces, a
// number after a word, "език" after a language name and a parenthesised gloss all still name a
// column. A Latin word, ordinary words, an empty cell or a lone number do not.
TEST(Headings, WordsAreComparedAsTeachersWriteThem) {
    const struct {
        const char* text;
        bool names;
    } cases[] = {
        {"sens2", true},      {"ДУМА:", true},
        {" превод 1 ", true}, {"Английски език", true},
        {"allemand", true},   {"Wort (Deutsch)", true},
        {"pater", false},     {"дума за дума", false},
        {"", false},          {"2", false},
        {"Latin-", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namesAColumn(QString::fromUtf8(c.text)), c.names) << c.text;
}

} // namespace
