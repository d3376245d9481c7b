#include "expectproblem.h"
#include "fixtures/testfilefakes.h"
#include "testfiles/delimited.h"
#include "testfiles/readtestfile.h"

#include <gtest/gtest.h>

namespace {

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
    const ReadResult result = readList(text, "list.txt");
    ASSERT_TRUE(result.problems.isEmpty()) << result.problems.first().what.toStdString();
    const TestFile& test = *result.test;
    EXPECT_EQ(test.format, QStringLiteral("текст, разделен с табулации"));
    EXPECT_TRUE(test.title.isEmpty());
    ASSERT_EQ(test.pairs.size(), 3);
    EXPECT_EQ(test.pairs[0].left.text, QStringLiteral("nota bene"));
    EXPECT_EQ(test.pairs[0].left.place, (SourcePlace{2, 1, {}}));
    EXPECT_EQ(test.pairs[0].right.place, (SourcePlace{2, 11, {}}));
    EXPECT_TRUE(test.pairs[0].explanation.isEmpty());
    EXPECT_EQ(test.pairs[1].left.text, QStringLiteral("de facto, \"наистина\""));
    EXPECT_EQ(test.pairs[1].right.text, QStringLiteral("според\nдействителността"));
    EXPECT_EQ(test.pairs[1].right.place, (SourcePlace{4, 26, {}}));
    EXPECT_EQ(test.pairs[1].explanation, QStringList{QStringLiteral("по факт")});
    EXPECT_EQ(test.pairs[2].left.text, QStringLiteral("in corpore"));
    EXPECT_EQ(test.pairs[2].left.place, (SourcePlace{7, 3, {}}));
    EXPECT_EQ(test.pairs[2].explanation,
              QStringList({QStringLiteral("ред 1"), QStringLiteral("ред 2")}));
    ASSERT_EQ(test.unpairedLeft.size(), 1);
    EXPECT_EQ(test.unpairedLeft[0].text, QStringLiteral("semper idem"));
    EXPECT_EQ(test.unpairedLeft[0].place, (SourcePlace{6, 1, {}}));
}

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = readList(c.text);
        ASSERT_TRUE(result.test) << result.problems.first().what.toStdString();
        EXPECT_EQ(result.test->format, QString::fromUtf8(c.format));
        QStringList lefts;
        QStringList rights;
        for (const TestPair& pair : result.test->pairs) {
            lefts += pair.left.text;
            rights += pair.right.text;
        }
        for (const Phrase& phrase : result.test->unpairedLeft)
            lefts += phrase.text;
        for (const Phrase& phrase : result.test->unpairedRight)
            rights += phrase.text;
        EXPECT_EQ(lefts, c.lefts);
        EXPECT_EQ(rights, c.rights);
    }
}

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
        {"explanation without a pair", "a,b\nc,,обяснение\n",
         QStringLiteral("Обяснението е към ред без двойка"), 2, 4},
        {"repeated left phrase", "a,b\nc,d\n\na,e\n",
         QStringLiteral("„a“ е записана два пъти в левия списък: на ред 1 и на ред 4."), 4, 1},
        {"unpaired on both sides", "a,b\nc,\n,d\n",
         QStringLiteral("Има фрази без двойка и вляво (1), и вдясно (1)"), 3, 2},
        {"one column only", "a\nb\n", QStringLiteral("Десният списък няма нито една фраза"), 0, 0},
        {"blank quoted phrase", "a,b\n\" \",c\n", QStringLiteral("Празна фраза в левия списък"), 2,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectFirstProblem(readList(c.text), c.what, {c.line, c.column, {}});
    }
}

TEST(DelimitedText, RowProblemsComeWithTheCommonChecks) {
    const ReadResult result = readList("a,b,c,d\na,e\n");
    ASSERT_EQ(result.problems.size(), 2);
    EXPECT_TRUE(result.problems[0].what.contains(QStringLiteral("повече от три колони")));
    EXPECT_TRUE(result.problems[1].what.contains(QStringLiteral("два пъти")));
}

TEST(DelimitedText, IsRecognisedOnlyWhenFieldCountsAreSteady) {
    EXPECT_TRUE(looksLikeDelimitedText("a\tb\nc\td\ne\tf\n"));
    EXPECT_TRUE(looksLikeDelimitedText("a,b\nc,d\nplain line\n"));
    EXPECT_FALSE(
        looksLikeDelimitedText("Just some prose.\nWith one line, and another.\nAnd more.\n"));
    EXPECT_FALSE(looksLikeDelimitedText(""));
}

} // namespace
