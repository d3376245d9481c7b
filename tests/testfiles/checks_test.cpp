/*
 * Tests checkTest, the checks common to every test file, on files built in memory rather than read
 * from disk. Phrases are placed on the line their number gives, so the expected place of a problem
 * can be read from each case. Sound files must give no problems. Each faulty file must give
 * exactly one problem, whose text contains a given fragment, whose fix is not empty, and whose
 * line is the one expected. The remaining tests cover partly read files, how long phrases and cell
 * places are quoted, and files with several faults.
 */
#include "fixtures/testfilefakes.h"
#include "testfiles/checks.h"

#include <gtest/gtest.h>

namespace {

// Phrases stand on the line their number says, so expected places are easy
// to read from a case.
Phrase at(int line, const QString& text) {
    // Column 1 and an empty cell name, so a problem's place is given by its line alone.
    return {text, {line, 1, {}}};
}

TestFile testOf(QList<std::pair<Phrase, Phrase>> pairs, QList<Phrase> left = {},
                QList<Phrase> right = {}) {
    // Pairs are added with an empty third field and no value in the optional, so only the two
    // phrases matter to the checks.
    TestFile test;
    for (auto& [l, r] : pairs)
        test.pairs += TestPair{l, r, {}, std::nullopt};
    test.unpairedLeft = {left.cbegin(), left.cend()};
    test.unpairedRight = std::move(right);
    return test;
}

QList<Phrase> many(int count, const QString& prefix) {
    QList<Phrase> phrases;
    for (int i = 0; i < count; ++i)
        phrases += at(i + 1, prefix + QString::number(i));
    return phrases;
}

// Each case here must pass with no problem at all, including the edge cases at the limits.
TEST(CommonChecks, AcceptsSoundTests) {
    const QString a = QStringLiteral("a");
    const QString x = QStringLiteral("x");
    const struct {
        const char* name;
        TestFile test;
    } cases[] = {
        {"one pair", testOf({{at(1, a), at(1, x)}})},
        {"pairs share a right text",
         testOf({{at(1, a), at(1, x)}, {at(2, QStringLiteral("b")), at(2, x)}})},
        {"texts differing in case",
         testOf({{at(1, a), at(1, x)}, {at(2, QStringLiteral("A")), at(2, QStringLiteral("X"))}})},
        {"unpaired on the left only", testOf({{at(1, a), at(1, x)}}, many(5, QStringLiteral("l")))},
        {"unpaired on the right only",
         testOf({{at(1, a), at(1, x)}}, {}, many(5, QStringLiteral("r")))},
        {"1000 characters", testOf({{at(1, QString(1000, u'ж')), at(1, x)}})},
        {"1000 characters beyond the BMP",
         testOf({{at(1, QString::fromUcs4(std::u32string(1000, U'𝄞').c_str(), 1000)), at(1, x)}})},
        {"32767 phrases on a side",
         testOf({{at(1, a), at(1, x)}}, many(32766, QStringLiteral("l")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<Problem> problems = checkTest(c.test);
        EXPECT_TRUE(problems.isEmpty()) << problems.first().what.toStdString();
    }
}

// Each case holds one fault and expects exactly one problem, a fragment of its text and the line
// it is placed on, where 0 means a problem with a whole list.
TEST(CommonChecks, FindsEachFaultWithItsPlace) {
    const QString a = QStringLiteral("a");
    const QString x = QStringLiteral("x");
    const struct {
        const char* name;
        TestFile test;
        QString what; // a part of the problem's text
        int line;
    } cases[] = {
        {"no right phrase", testOf({}, {at(1, a)}),
         QStringLiteral("Десният списък няма нито една фраза."), 0},
        {"left text twice",
         testOf({{at(4, QStringLiteral("nota bene")), at(4, x)},
                 {at(9, QStringLiteral("nota bene")), at(9, QStringLiteral("y"))}}),
         QStringLiteral(
             "Фразата „nota bene“ е записана два пъти в левия списък: на ред 4 и на ред 9."),
         9},
        {"paired and unpaired left text", testOf({{at(2, a), at(2, x)}}, {at(7, a)}),
         QStringLiteral("записана два пъти в левия списък: на ред 2 и на ред 7"), 7},
        {"pair's right text also unpaired", testOf({{at(2, a), at(2, x)}}, {}, {at(5, x)}),
         QStringLiteral("Фразата „x“ е записана два пъти в десния списък: на ред 2 и на ред 5."),
         5},
        {"unpaired right text twice",
         testOf({{at(1, a), at(1, x)}}, {},
                {at(3, QStringLiteral("y")), at(6, QStringLiteral("y"))}),
         QStringLiteral("„y“ е записана два пъти в десния списък: на ред 3 и на ред 6"), 6},
        {"empty phrase",
         testOf({{at(1, a), at(1, x)}, {at(3, QString()), at(3, QStringLiteral("y"))}}),
         QStringLiteral("Празна фраза в левия списък."), 3},
        {"blank phrase", testOf({{at(1, a), at(1, x)}}, {}, {at(4, QStringLiteral(" \t"))}),
         QStringLiteral("Празна фраза в десния списък."), 4},
        {"invisible phrase",
         testOf({{at(1, a), at(1, x)},
                 {at(2, QStringLiteral("\u200B\uFEFF")), at(2, QStringLiteral("y"))}}),
         QStringLiteral("Празна фраза в левия списък."), 2},
        {"too long", testOf({{at(1, a), at(1, QString(1001, u'я'))}}),
         QStringLiteral("е дълга 1001 знака, а най-много могат да са 1000"), 1},
        {"unpaired on both sides",
         testOf({{at(1, a), at(1, x)}}, {at(2, QStringLiteral("b"))}, {at(3, QStringLiteral("y"))}),
         QStringLiteral("Има фрази без двойка и вляво (1), и вдясно (1)"), 3},
        {"too many left phrases", testOf({{at(1, a), at(1, x)}}, many(32767, QStringLiteral("l"))),
         QStringLiteral("Левият списък има 32768 фрази, а най-много могат да са 32767."), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<Problem> problems = checkTest(c.test);
        ASSERT_EQ(problems.size(), 1);
        EXPECT_TRUE(problems[0].what.contains(c.what)) << problems[0].what.toStdString();
        EXPECT_FALSE(problems[0].fix.isEmpty());
        EXPECT_EQ(problems[0].place.line, c.line);
    }
}

// A file read in full with nothing in it gives two problems, and none when it was read only in
// part; a part-read file with unpaired phrases on both sides still gives its one problem.
TEST(CommonChecks, AnEmptySideIsNoNewsWhenTheFileWasReadOnlyInPart) {
    EXPECT_EQ(checkTest(testOf({})).size(), 2);
    EXPECT_TRUE(checkTest(testOf({}), Completeness::Partial).isEmpty());
    EXPECT_EQ(checkTest(testOf({}, {at(1, QStringLiteral("a"))}, {at(2, QStringLiteral("b"))}),
                        Completeness::Partial)
                  .size(),
              1);
}

TEST(CommonChecks, QuotesLongPhrasesShortAndNamesCells) {
    // An 80-character phrase is quoted as its first 60 characters and an ellipsis.
    const QString long1 = QString(80, u'д');
    // Line and column are 0 and a cell name is given, so the message names cells instead of lines.
    TestFile test =
        testOf({{{long1, {0, 0, QStringLiteral("Лист1!A2")}}, at(1, QStringLiteral("x"))},
                {{long1, {0, 0, QStringLiteral("Лист1!A7")}}, at(2, QStringLiteral("y"))}});
    const QList<Problem> problems = checkTest(test);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0].what, QStringLiteral("Фразата „%1…“ е записана два пъти в левия списък: "
                                               "в клетка Лист1!A2 и в клетка Лист1!A7.")
                                    .arg(QString(60, u'д')));
}

TEST(CommonChecks, ReportsEveryRepeatAndEveryFault) {
    TestFile test = testOf({{at(1, QStringLiteral("a")), at(1, QStringLiteral("x"))},
                            {at(2, QStringLiteral("a")), at(2, QString())},
                            {at(3, QStringLiteral("a")), at(3, QStringLiteral("y"))}});
    QStringList whats;
    for (const Problem& problem : checkTest(test))
        whats += problem.what;
    // Sorting makes the checks independent of the order in which checkTest reports the problems.
    whats.sort();
    ASSERT_EQ(whats.size(), 3);
    EXPECT_TRUE(whats[0].contains(QStringLiteral("Празна фраза в десния")))
        << whats[0].toStdString();
    EXPECT_TRUE(whats[1].contains(QStringLiteral("на ред 1 и на ред 2")));
    EXPECT_TRUE(whats[2].contains(QStringLiteral("на ред 1 и на ред 3")));
}

} // namespace
