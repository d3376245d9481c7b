// Several questions with one answer (frog and newt are both amphibians):
// each question has its own copy of the answer in the right list, and an
// answer is right whichever copy the pupil chose.
#include "driving.h"
#include "fixtures/testcontents.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace driving;
using fixtures::TestWindow;

namespace {

TestContentData classification() {
    TestContentData data = fixtures::makeContent(4, 4);
    data.left = {QStringLiteral("frog"), QStringLiteral("newt"), QStringLiteral("trout"),
                 QStringLiteral("toad")};
    data.right = {QStringLiteral("amphibian"), QStringLiteral("amphibian"), QStringLiteral("fish"),
                  QStringLiteral("amphibian")};
    return data;
}

// Every phrase number of a side stands exactly once among the shown
// phrases and the answers.
void expectEachNumberOnce(const TestRun& w, Side side) {
    QStringList numbers = w.shownNumbers(side).toStringList();
    numbers += w.answerNumbers(side).toStringList();
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                    QStringLiteral("4")}))
        << "side " << static_cast<int>(side);
}

TEST(SharedAnswers, EachCopyIsShownWithANumberOfItsOwn) {
    TestWindow t(classification());
    const TestRun& w = *t.window;
    EXPECT_EQ(w.rightList.list().toStringList(),
              (QStringList{QStringLiteral("amphibian"), QStringLiteral("amphibian"),
                           QStringLiteral("amphibian"), QStringLiteral("fish")}));
    EXPECT_EQ(w.rightShownNumbers.toStringList(),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
                           QStringLiteral("3")}));
}

TEST(SharedAnswers, AnyCopyIsRightAndTakingBackKeepsEveryNumberOnce) {
    TestWindow t(classification());
    TestRun& w = *t.window;
    // newt and toad take the copies numbered 1 and 2 (frog's and newt's),
    // frog takes the fish: two right, one wrong, whatever the numbers.
    enterPair(w, 2, 1);
    enterPair(w, 4, 2);
    enterPair(w, 1, 3);
    for (Side side : {Side::Left, Side::Right})
        expectEachNumberOnce(w, side);

    const QString verdicts[] = {QStringLiteral("ДА"), QStringLiteral("ДА"), QStringLiteral("НЕ")};
    for (int a = 0; a < 3; ++a) {
        clickAnswer(w, a);
        EXPECT_EQ(w.verdictBox.text(), verdicts[a]) << "answer " << a;
    }

    // Taking newt's answer back returns its copy; the rebuilt maps still
    // name every phrase once.
    clickAnswer(w, 0);
    press(w, MainButton::Remove);
    for (Side side : {Side::Left, Side::Right})
        expectEachNumberOnce(w, side);
    EXPECT_EQ(w.rightList.list().toStringList(),
              (QStringList{QStringLiteral("amphibian"), QStringLiteral("amphibian")}));
    w.mapShownNumbers();
    for (Side side : {Side::Left, Side::Right})
        expectEachNumberOnce(w, side);

    // newt with toad's copy is right as well; trout with the last amphibian
    // is not: toad and newt of four.
    enterPair(w, 2, 4);
    enterPair(w, 3, 1);
    w.evaluateTest();
    EXPECT_EQ(w.correctCount, 2);
    EXPECT_EQ(w.counterLabel.caption(), QStringLiteral("Верни: 50%"));
}

TEST(SharedAnswers, DistinctTextsAreJudgedByNumberAsBefore) {
    // Two phrases whose texts differ only in letter case are not copies.
    TestContentData data = fixtures::makeContent(2, 2);
    data.right = {QStringLiteral("Sea"), QStringLiteral("sea")};
    TestWindow t(data);
    TestRun& w = *t.window;
    enterPair(w, 1, 2);
    clickAnswer(w, 0);
    EXPECT_EQ(w.verdictBox.text(), QStringLiteral("НЕ"));
}

} // namespace
