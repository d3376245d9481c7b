/*
 * Checks the mark rules. The linear rule turns right answers out of all combinations into a mark
 * from 2 to 6. It keeps the mark in hundredths and rounds it to a whole mark. A threshold rule
 * gives only whole marks, from the percent each one needs. The tests also cover the bounds that
 * yield no mark, how a threshold list is checked, and how rules and marks are written out as text.
 */
#include "core/marks.h"

#include <gtest/gtest.h>

// The linear mark is 2 + 4·right/combinations, kept to hundredths and rounded half up to a whole
// mark. 9/12 gives 2 + 3 = 5.00 and whole 5. 3/8 gives 3.50, whole 4. 1/800 gives 2.005, which is
// kept as 2.01 but whole 2.
TEST(Marks, LinearRuleRoundsAsSchoolsDo) {
    const struct {
        int right, combinations;
        int hundredths, whole;
    } cases[] = {
        {0, 25, 200, 2},  {25, 25, 600, 6},  {9, 12, 500, 5},
        {3, 8, 350, 4},   {1, 8, 250, 3}, // exactly half way rounds up
        {7, 16, 375, 4},  {87, 100, 548, 5}, {1, 3, 333, 3},
        {2, 3, 467, 5},   {1, 7, 257, 3}, // 2.5714… kept to 2.57
        {1, 800, 201, 2},                 // 2.005 rounds up to 2.01
    };
    const MarkRule linear;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.right << "/" << c.combinations);
        const auto mark = linear.markFor(c.right, c.combinations);
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->hundredths, c.hundredths);
        EXPECT_EQ(mark->whole, c.whole);
    }
}

// markFor gives nothing when there are no combinations, when the right count is negative, or when
// it exceeds the combinations.
TEST(Marks, NoMarkWithoutCombinationsOrOutsideThem) {
    const MarkRule linear;
    EXPECT_FALSE(linear.markFor(0, 0));
    EXPECT_FALSE(linear.markFor(-1, 5));
    EXPECT_FALSE(linear.markFor(6, 5));
}

// The four values are the lowest percents for 3, 4, 5 and 6, and below the first the mark is 2.
// 1/2 is exactly 50%, so it reaches 3. 3/4 is exactly 75%, so it reaches 5. A threshold mark
// carries no hundredths.
TEST(Marks, ThresholdsGiveWholeMarksAtTheirEdges) {
    const auto rule = MarkRule::withThresholds({50, 63, 75, 88});
    ASSERT_TRUE(rule);
    const struct {
        int right, combinations, whole;
    } cases[] = {{49, 100, 2}, {50, 100, 3}, {1, 2, 3},    {62, 100, 3}, {63, 100, 4},
                 {3, 4, 5},    {87, 100, 5}, {88, 100, 6}, {8, 8, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.right << "/" << c.combinations);
        EXPECT_EQ(rule->markFor(c.right, c.combinations), (Mark{std::nullopt, c.whole}));
    }
}

// Equal or falling steps are refused, as are values below 0, values above 100, and NaN. 0 and 100
// themselves are accepted.
TEST(Marks, ThresholdsMustRiseWithinAHundred) {
    EXPECT_FALSE(MarkRule::withThresholds({50, 50, 75, 88}));
    EXPECT_FALSE(MarkRule::withThresholds({60, 50, 75, 88}));
    EXPECT_FALSE(MarkRule::withThresholds({-1, 50, 75, 88}));
    EXPECT_FALSE(MarkRule::withThresholds({10, 50, 75, 101}));
    EXPECT_FALSE(MarkRule::withThresholds({10, 50, 75, std::nan("")}));
    EXPECT_TRUE(MarkRule::withThresholds({0, 50, 75, 100}));
}

TEST(Marks, TheRuleIsDescribedWithTheEdgesOfEachMark) {
    // Mark 3 starts where 2 + 4p reaches 2.5, so p = 12.5%. Mark 6 needs 2 + 4p = 5.5, so p =
    // 87.5%.
    EXPECT_EQ(MarkRule().lowestPercentFor(3), 12.5);
    EXPECT_EQ(MarkRule().lowestPercentFor(6), 87.5);
    EXPECT_TRUE(MarkRule().description().startsWith(QStringLiteral("Оценка = 2 + 4")));
    EXPECT_EQ(MarkRule::withThresholds({50, 62.5, 75, 88})->description(),
              QStringLiteral("Оценка по прагове: Среден (3) от 50%, Добър (4) от 62,5%, "
                             "Много добър (5) от 75%, Отличен (6) от 88%"));
    // Hundredths are written with a decimal comma, followed by the whole mark and its name in
    // brackets. With no hundredths, only the whole mark and its name are written.
    EXPECT_EQ(shownMark({425, 4}), QStringLiteral("4,25 (4 Добър)"));
    EXPECT_EQ(shownMark({std::nullopt, 6}), QStringLiteral("6 Отличен"));
}
