/*
 * Checks what evaluating a test run gives: the count of right answers, the percent in the counter,
 * and the verdict, buttons and focus once the test ends. Percentages runs one evaluation per
 * PercentCase row; the other tests cover phrases past the shorter list and a first answer that
 * already holds the focus.
 */
#include "driving.h"
#include "fixtures/testcontents.h"

#include <gtest/gtest.h>

using namespace driving;
using fixtures::TestWindow;

namespace {

struct PercentCase {
    int left;
    int right;
    int rightAnswers; // phrases 1..n paired correctly
    int wrongAnswers; // the next phrases, each paired with another of them
    int percent;
};

void PrintTo(const PercentCase& c, std::ostream* os) {
    *os << c.left << "x" << c.right << ", " << c.rightAnswers << " right, " << c.wrongAnswers
        << " wrong";
}

class Percentages : public testing::TestWithParam<PercentCase> {};

TEST_P(Percentages, CountsRightAnswersAgainstAllCombinations) {
    const PercentCase& c = GetParam();
    // The 25×25 rows use the built-in content; every other size is generated by makeContent.
    TestWindow t(c.left == 25 && c.right == 25 ? builtinContentData()
                                               : fixtures::makeContent(c.left, c.right));
    TestRun& w = *t.window;
    for (int k = 1; k <= c.rightAnswers; ++k)
        enterPair(w, k, k);
    // Wrong pairs rotate by one, so none meets its own number: 13 wrong after 12 right pair left
    // 13..25 with right 14..25 and then 13. With zero wrong the loop never runs, so the modulo is
    // never taken by zero.
    const int first = c.rightAnswers + 1;
    for (int i = 0; i < c.wrongAnswers; ++i)
        enterPair(w, first + i, first + (i + 1) % c.wrongAnswers);

    w.evaluateTest();
    EXPECT_EQ(w.correctCount, c.rightAnswers);
    EXPECT_EQ(w.counterLabel.caption(), QStringLiteral("Верни: %1%").arg(c.percent));
    // Each run counts from zero.
    w.evaluateTest();
    EXPECT_EQ(w.correctCount, c.rightAnswers);
}

// The percent is right answers over the smaller list size, rounded half to even: 1 of 8 (12.5)
// shows 12 and 3 of 8 (37.5) shows 38. Wrong pairs cost nothing extra, as 12 right give 48 with or
// without 13 wrong.
INSTANTIATE_TEST_SUITE_P(Evaluation, Percentages,
                         testing::Values(PercentCase{8, 10, 1, 0, 12}, PercentCase{8, 10, 3, 0, 38},
                                         PercentCase{8, 10, 5, 0, 62}, PercentCase{8, 10, 7, 0, 88},
                                         PercentCase{3, 3, 1, 0, 33}, PercentCase{3, 3, 2, 0, 67},
                                         PercentCase{25, 25, 12, 0, 48},
                                         PercentCase{25, 25, 12, 13, 48},
                                         PercentCase{25, 25, 25, 0, 100},
                                         PercentCase{25, 25, 0, 5, 0}));

TEST(Evaluation, PhrasesBeyondTheShorterListNeverCount) {
    TestWindow t(fixtures::makeContent(25, 20));
    TestRun& w = *t.window;
    enterPair(w, 1, 1);
    // Left phrases 21..25 have no partner among 20 right phrases, so only pair 1 counts: 1 of 20
    // is 5%.
    for (int k = 21; k <= 25; ++k)
        enterPair(w, k, k - 5);
    w.evaluateTest();
    EXPECT_EQ(w.correctCount, 1);
    EXPECT_EQ(w.counterLabel.caption(), QStringLiteral("Верни: 5%"));
}

TEST(Evaluation, EndsTheTestWithTheFirstAnswerInFocus) {
    TestWindow t(fixtures::makeContent(3, 3));
    TestRun& w = *t.window;
    enterPair(w, 2, 3);
    enterPair(w, 1, 1);
    enterPair(w, 3, 2);
    press(w, MainButton::Explain); // no phrase selected: only lets "Оцени" catch up
    ASSERT_TRUE(w.evaluateButton.isEnabled());
    clickAnswer(w, 1);

    Trace trace(w);
    press(w, MainButton::Evaluate);
    // Once by the change of selection, once directly.
    EXPECT_EQ(trace.count(QStringLiteral("followSelection"), ShownList::Answers), 2);
    // Only pair (1,1) of the three is right, giving 33%; the first answer, (2,3), is wrong, so the
    // verdict is "НЕ" and currentPhrase is its left phrase 2.
    EXPECT_EQ(w.counterLabel.caption(), QStringLiteral("Верни: 33%"));
    EXPECT_EQ(w.answerList.list().selected(), 0);
    EXPECT_TRUE(w.verdictBox.isVisible());
    EXPECT_EQ(w.verdictBox.text(), QStringLiteral("НЕ"));
    EXPECT_EQ(w.verdictBox.background(), 255);
    EXPECT_EQ(w.currentPhrase, 2);
    EXPECT_FALSE(w.recordButton.isEnabled());
    EXPECT_FALSE(w.removeButton.isEnabled());
    EXPECT_FALSE(w.evaluateButton.isEnabled());
    EXPECT_TRUE(w.explainButton.isEnabled());

    clickAnswer(w, 1);
    EXPECT_EQ(w.verdictBox.text(), QStringLiteral("ДА"));
    EXPECT_EQ(w.verdictBox.background(), 65280);
}

TEST(Evaluation, FirstAnswerAlreadySelectedStillGetsItsVerdict) {
    TestWindow t(fixtures::makeContent(1, 1));
    TestRun& w = *t.window;
    press(w, MainButton::Record);
    clickAnswer(w, 0);
    w.instructionsBox.setText(QStringLiteral("stale"));
    Trace trace(w);
    w.evaluateTest();
    // The selection already sits on the first answer, so only the direct call runs.
    EXPECT_EQ(trace.count(QStringLiteral("followSelection"), ShownList::Answers), 1);
    EXPECT_EQ(w.instructionsBox.text(), QString());
    EXPECT_EQ(w.counterLabel.caption(), QStringLiteral("Верни: 100%"));
}

} // namespace
