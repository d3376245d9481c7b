/*
 * Checks the delimited-text reader through readTestFile. Each case feeds bytes under a file name
 * and checks the result: the pairs, unpaired phrases, source places and format name, the notes
 * about columns and encoding, or the first problem. readList gives only a name and leaves
 * separator and encoding to detection. readWith also passes a chosen separator and encoding in
 * ListChoice. Both use fake file access. Results are compared through pairsOf and problemsOf, and
 * refusals through expectFirstProblem, which also requires the problem to carry a suggestion.
 */
#include "expectproblem.h"
#include "fixtures/testfilefakes.h"
#include "readertesting.h"
#include "testfiles/delimited.h"
#include "testfiles/readtestfile.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// Only the file name is set, so the separator, encoding and columns come from the reader's own
// detection of the content.
ReadResult readList(const QByteArray& text, const char* fileName = "list.csv") {
    return readTestFile(text, {QString::fromUtf8(fileName), {}}, fixtures::FakeFiles());
}

TEST(DelimitedText, ReadsATabSeparatedListWithHeaderQuotesAndCrLf) {
    const QByteArray text =
        "\xEF\xBB\xBF"
        "Въпрос\tОтговор\tОбяснение\r\n"
        "nota bene\tзапомни добре\r\n"
        "\r\n"
        "\"de facto, \"\"наистина\"\"\"\t\"според\r\nдействителността\"\tпо факт\r\n"
        "semper idem\t\r\n"
        "  in corpore  \tв пълен състав\t\"ред 1\nред 2\"\r\n";
    // The .txt name still yields the tab format, so the separator here is found from the content
    // alone.
    const ReadResult result = readList(text, "list.txt");
    ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
    const TestFile& test = result->test;
    EXPECT_EQ(test.format, QStringLiteral("текст, разделен с табулации"));
    // The header row becomes neither a title nor a pair: three pairs come from the six non-blank
    // rows.
    EXPECT_TRUE(test.title.isEmpty());
    ASSERT_EQ(test.pairs.size(), 3);
    EXPECT_EQ(test.pairs[0].left.text, QStringLiteral("nota bene"));
    // Places are 1-based line and column, counted in characters after the BOM. "nota bene" is 9
    // characters and the tab is column 10, so the right phrase starts at 11.
    EXPECT_EQ(test.pairs[0].left.place, (SourcePlace{2, 1, {}}));
    EXPECT_EQ(test.pairs[0].right.place, (SourcePlace{2, 11, {}}));
    EXPECT_TRUE(test.pairs[0].explanation.isEmpty());
    EXPECT_EQ(test.pairs[1].left.text, QStringLiteral("de facto, \"наистина\""));
    EXPECT_EQ(test.pairs[1].right.text, QStringLiteral("според\nдействителността"));
    // The column points at the opening quote: 1 for the quote, 10 for "de facto, ", 2 for the
    // doubled quote, 8 for "наистина" and 3 for the closing quotes give 24, then the tab at 25 and
    // the right phrase's quote at 26.
    EXPECT_EQ(test.pairs[1].right.place, (SourcePlace{4, 26, {}}));
    EXPECT_EQ(test.pairs[1].explanation, QStringList{QStringLiteral("по факт")});
    EXPECT_EQ(test.pairs[2].left.text, QStringLiteral("in corpore"));
    // Padding is trimmed from the text, and the place is the first character kept. After the two
    // leading spaces that is column 3.
    EXPECT_EQ(test.pairs[2].left.place, (SourcePlace{7, 3, {}}));
    // An explanation cell holding a line break splits into one explanation line per line of text.
    EXPECT_EQ(test.pairs[2].explanation,
              QStringList({QStringLiteral("ред 1"), QStringLiteral("ред 2")}));
    // A left phrase whose right cell is empty does not form a pair. It is kept as unpaired, with
    // its own place.
    ASSERT_EQ(test.unpairedLeft.size(), 1);
    EXPECT_EQ(test.unpairedLeft[0].text, QStringLiteral("semper idem"));
    EXPECT_EQ(test.unpairedLeft[0].place, (SourcePlace{6, 1, {}}));
}

// Each input mixes separator characters inside phrases. The expected format shows which one the
// reader took as the real separator.
TEST(DelimitedText, TellsTheSeparatorFromTheContent) {
    const struct {
        const char* name;
        QByteArray text;
        const char* format;
        QStringList lefts;
        QStringList rights;
    } cases[] = {
        {"commas, tab and semicolon inside phrases",
         "a;1,\"b\tc\"\nd;2,e\n\"f,g\",h\n",
         "текст, разделен със запетаи (CSV)",
         {"a;1", "d;2", "f,g"},
         {"b\tc", "e", "h"}},
        {"tabs, commas inside phrases",
         "a, b\tc, d\ne\tf, g, h\n",
         "текст, разделен с табулации",
         {"a, b", "e"},
         {"c, d", "f, g, h"}},
        {"semicolons as a Bulgarian spreadsheet writes them",
         "дума;значение\nа, б;в\nг;д\n",
         "текст, разделен с точка и запетая (CSV)",
         {"а, б", "г"},
         {"в", "д"}},
        {"a quoted separator does not count",
         "\"a,b\"\tc\n\"d,e\"\tf\n\"g\"\th\n",
         "текст, разделен с табулации",
         {"a,b", "d,e", "g"},
         {"c", "f", "h"}},
        {"lone CR line ends",
         "a,b\rc,d\r",
         "текст, разделен със запетаи (CSV)",
         {"a", "c"},
         {"b", "d"}},
        {"no final line break",
         "Term,Definition\na,b",
         "текст, разделен със запетаи (CSV)",
         {"a"},
         {"b"}},
        {"a header-like row later is a pair",
         "a,b\nleft,right\n",
         "текст, разделен със запетаи (CSV)",
         {"a", "left"},
         {"b", "right"}},
        {"right only rows",
         "a,b\n,c\n,d\n",
         "текст, разделен със запетаи (CSV)",
         {"a"},
         {"b", "c", "d"}},
    };
    // Lefts are gathered from the pairs first and then from unpaired phrases, so each expected
    // list keeps that order. In "right only rows", b comes from the pair, and c and d come from
    // unpaired right phrases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = readList(c.text);
        ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
        EXPECT_EQ(result->test.format, QString::fromUtf8(c.format));
        QStringList lefts;
        QStringList rights;
        for (const TestPair& pair : result->test.pairs) {
            lefts += pair.left.text;
            rights += pair.right.text;
        }
        for (const Phrase& phrase : result->test.unpairedLeft)
            lefts += phrase.text;
        for (const Phrase& phrase : result->test.unpairedRight)
            rights += phrase.text;
        EXPECT_EQ(lefts, c.lefts);
        EXPECT_EQ(rights, c.rights);
    }
}

// Line and column 0 mark a problem about the whole file rather than a place in it.
TEST(DelimitedText, TellsEveryProblemWithItsPlace) {
    const struct {
        const char* name;
        QByteArray text;
        QString what; // a part of the first problem's text
        int line;
        int column;
    } cases[] = {
        {"quote never closed", "a,b\nc,\"d\ne,f\n",
         QStringLiteral("Кавичките, отворени тук, не са затворени"), 2, 3},
        {"four columns", "a,b\nc,d,e,f\n", QStringLiteral("повече от три колони"), 2, 7},
        // Explanations belong to left phrases: a right phrase alone cannot carry one.
        {"explanation of a right phrase alone", "a,b\n,c,обяснение\n",
         QStringLiteral("Обяснението е към ред без двойка"), 2, 4},
        {"explanation alone", "a,b\n,,обяснение\n",
         QStringLiteral("Обяснението е към ред без двойка"), 2, 3},
        {"repeated left phrase", "a,b\nc,d\n\na,e\n",
         QStringLiteral("„a“ е записана два пъти в левия списък: на ред 1 и на ред 4."), 4, 1},
        {"unpaired on both sides", "a,b\nc,\n,d\n",
         QStringLiteral("Има фрази без двойка и вляво (1), и вдясно (1)"), 3, 2},
        {"one column only", "a\nb\n", QStringLiteral("Десният списък няма нито една фраза"), 0, 0},
        {"blank quoted phrase", "a,b\n\" \",c\n", QStringLiteral("Празна фраза в левия списък"), 2,
         1},
    };
    // Worked places: in "c,d,e,f" column 7 is the fourth field. In ",c,обяснение" column 4 is
    // where the explanation starts. A repeated left phrase is placed at its second occurrence,
    // 4:1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectFirstProblem(readList(c.text), c.what, {c.line, c.column, {}});
    }
}

TEST(DelimitedText, RowProblemsComeWithTheCommonChecks) {
    const ReadResult result = readList("a,b,c,d\na,e\n");
    ASSERT_FALSE(result.has_value());
    ASSERT_EQ(result.error().size(), 2);
    EXPECT_TRUE(result.error()[0].what.contains(QStringLiteral("повече от три колони")));
    EXPECT_TRUE(result.error()[1].what.contains(QStringLiteral("два пъти")));
}

// A single plain line among comma rows does not stop recognition. Prose with only an odd comma, or
// empty input, is not taken as delimited text.
TEST(DelimitedText, IsRecognisedOnlyWhenFieldCountsAreSteady) {
    EXPECT_TRUE(looksLikeDelimitedText("a\tb\nc\td\ne\tf\n"));
    EXPECT_TRUE(looksLikeDelimitedText("a,b\nc,d\nplain line\n"));
    EXPECT_FALSE(
        looksLikeDelimitedText("Just some prose.\nWith one line, and another.\nAnd more.\n"));
    EXPECT_FALSE(looksLikeDelimitedText(""));
}

} // namespace

namespace {

// An empty separator or encoding leaves that choice to detection. A value is used as given, either
// as a name such as "semicolon" or as the character itself.
ReadResult readWith(const QByteArray& bytes, const char* separator, const char* encoding = "") {
    ListChoice list;
    list.separator = QString::fromUtf8(separator);
    list.encoding = QString::fromUtf8(encoding);
    return readTestFile(bytes, ReadOptions{QStringLiteral("list.csv"), {}, list},
                        fixtures::FakeFiles());
}

TEST(DelimitedText, TheWholeFileDecidesTheSeparator) {
    // The first line alone suggests semicolons, but the 20 rows below hold only commas. The comma
    // wins and every line, the first included, becomes a pair, 21 in all.
    QByteArray misleading = "Дума;значение, пример\n";
    for (int i = 0; i < 20; ++i)
        misleading += QByteArray::number(i) + "а,б" + QByteArray::number(i) + ",,\n";
    const ReadResult comma = readWith(misleading, "");
    ASSERT_TRUE(comma.has_value()) << problemsOf(comma).toStdString();
    EXPECT_EQ(comma->test.format, QStringLiteral("текст, разделен със запетаи (CSV)"));
    EXPECT_EQ(comma->test.pairs.size(), 21);

    // Each row holds exactly one comma and one semicolon, so neither wins. The reader refuses,
    // names both candidates and suggests --separator.
    const QByteArray tie = "a,b;c\nd,e;f\n";
    const ReadResult undecided = readWith(tie, "");
    expectFirstProblem(undecided, QStringLiteral("comma и semicolon"), {});
    EXPECT_TRUE(undecided.error().first().fix.contains(QStringLiteral("--separator")));
    // Choosing either separator resolves the tie, by name or by the literal character. An unknown
    // name such as "pipe" is refused and quoted back.
    EXPECT_EQ(pairsOf(readWith(tie, "semicolon")), QStringLiteral("a,b=c | d,e=f"));
    EXPECT_EQ(pairsOf(readWith(tie, ",")), QStringLiteral("a=b;c | d=e;f"));
    expectFirstProblem(readWith(tie, "pipe"), QStringLiteral("--separator „pipe“"), {});
}

// The first note names the columns chosen for left, right and explanation. An empty first column,
// or one with only a header, is skipped.
TEST(DelimitedText, ColumnsAreChosenFromWhatTheyHold) {
    const struct {
        const char* name;
        QByteArray text;
        const char* pairs;
        const char* columns;
    } cases[] = {
        {"an empty first column", ";a;b\n;c;d\n", "a=b | c=d", "колони 2 (вляво), 3 (вдясно)"},
        {"a column with only a header", "№;Term;Definition\n;a;b\n;c;d\n", "a=b | c=d",
         "колони 2 (вляво), 3 (вдясно)"},
        {"the rows' numbers", "№;Дума;Значение\n1;a;b\n2;c;d\n3;e;f\n", "a=b | c=d | e=f",
         "колони 2 (вляво), 3 (вдясно)"},
        {"numbers that are phrases", "1;един\n2;два\n4;четири\n", "1=един | 2=два | 4=четири",
         "колони 1 (вляво), 2 (вдясно)"},
        {"a sparse explanation column", "a;b;\nc;d;защо\ne;f;\n", "a=b | c=d | e=f",
         "колони 1 (вляво), 2 (вдясно), 3 (обяснение)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = readWith(c.text, "");
        ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
        EXPECT_EQ(pairsOf(result), QString::fromUtf8(c.pairs));
        EXPECT_EQ(result->notes.first(), QString::fromUtf8(c.columns));
    }
}

// A name Qt's encoder does not know fails the test at this check instead of producing misleading
// bytes silently.
QByteArray encoded(const QString& text, const char* encoding) {
    QStringEncoder encoder(encoding);
    EXPECT_TRUE(encoder.isValid()) << encoding;
    return encoder.encode(text);
}

// One Cyrillic semicolon list, read from UTF-8 as the reference for every encoded copy below.
const QString bulgarian = QStringLiteral(
    "Дума;Значение\nябълка;плод, който расте на дърво\nмост;съоръжение над река\n"
    "облак;пара в небето\nврата;през нея се влиза в стаята\nучилище;там учат децата\n");

// Every copy must give the same pairs as the UTF-8 text and name its encoding in the last note.
// The UTF-8 and UTF-16 copies carry a BOM and the single-byte ones do not.
TEST(TextEncoding, EncodingsSpreadsheetsWriteAreToldAndNamed) {
    const struct {
        const char* encoding;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", "\xEF\xBB\xBF" + bulgarian.toUtf8()},
        {"UTF-16LE", encoded(QChar(0xFEFF) + bulgarian, "UTF-16LE")},
        {"UTF-16BE", encoded(QChar(0xFEFF) + bulgarian, "UTF-16BE")},
        {"windows-1251", encoded(bulgarian, "windows-1251")},
        {"ibm866", encoded(bulgarian, "IBM866")},
        {"koi8-r", encoded(bulgarian, "KOI8-R")},
    };
    const ReadResult expected = readWith(bulgarian.toUtf8(), "");
    ASSERT_TRUE(expected.has_value());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        const ReadResult result = readWith(c.bytes, "");
        ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
        EXPECT_EQ(pairsOf(result), pairsOf(expected));
        EXPECT_EQ(result->notes.last(),
                  QStringLiteral("кодиране %1").arg(QString::fromUtf8(c.encoding)));
    }
}

// windows-1252 text is accepted. IBM850 text of the same content is refused as an unsure guess,
// and the refusal names that encoding and suggests --encoding or saving as CSV UTF-8.
TEST(TextEncoding, WesternTextIsToldAndAnUnsureGuessRefusedWithTheLikelyEncodings) {
    const QString western = QStringLiteral(
        "Mot;Définition\ncafé;boisson chaude\nélève;enfant à l'école\ngarçon;jeune homme\n"
        "Übung;Aufgabe für Schüler\n");
    const ReadResult windows = readWith(encoded(western, "windows-1252"), "");
    ASSERT_TRUE(windows.has_value()) << problemsOf(windows).toStdString();
    EXPECT_EQ(windows->test.pairs[0].left.text, QStringLiteral("café"));
    EXPECT_EQ(windows->notes.last(), QStringLiteral("кодиране windows-1252"));

    const QByteArray dos = encoded(western, "IBM850");
    const ReadResult unsure = readWith(dos, "");
    // The place is the first non-ASCII character: in "Mot;Définition", é is column 6.
    expectFirstProblem(unsure, QStringLiteral("Вероятно е IBM850"), {1, 6, {}});
    EXPECT_TRUE(unsure.error().first().fix.contains(QStringLiteral("--encoding IBM850")));
    EXPECT_TRUE(unsure.error().first().fix.contains(QStringLiteral("CSV UTF-8")));

    const ReadResult chosen = readWith(dos, "", "IBM850");
    ASSERT_TRUE(chosen.has_value()) << problemsOf(chosen).toStdString();
    EXPECT_EQ(chosen->test.pairs[0].left.text, QStringLiteral("café"));
    EXPECT_EQ(chosen->notes.last(), QStringLiteral("кодиране IBM850"));

    // An unknown encoding name is refused with no place. Forcing UTF-8 on the IBM850 bytes is
    // refused at the same 1:6, where the text stops being valid UTF-8.
    expectFirstProblem(readWith(dos, "", "klingon"), QStringLiteral("„klingon“ не е познато"), {});
    expectFirstProblem(readWith(dos, "", "UTF-8"), QStringLiteral("UTF-8"), {1, 6, {}});
    // A UTF-16LE BOM followed by five bytes makes seven in all, so the final b lacks its second
    // byte. The input is refused with a problem naming UTF-16.
    expectFirstProblem(readWith(QByteArray("\xFF\xFE"
                                           "a\0,\0b",
                                           7),
                                ""),
                       QStringLiteral("UTF-16"), {});
}

} // namespace
