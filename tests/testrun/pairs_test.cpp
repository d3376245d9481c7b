/*
 * Covers entering and taking back pairs: "Избрах" moves the two selected phrases into the answer
 * list, "Върни" returns the selected answer's phrases, and both keep the shown-number maps, the
 * counter and the selections in step. Other tests check when "Оцени" and "Обясни" take a press.
 * Snapshot records every shown list and number list, so a test can show that a press changed
 * nothing or restored an earlier state.
 */
#include "driving.h"
#include "fixtures/testcontents.h"

#include <gtest/gtest.h>

using namespace driving;
using fixtures::TestWindow;

namespace {

// Captures the texts of the three shown lists and four number lists, indexed by each enumerator's
// value cast to size_t, so those values must lie below 3 and 4.
struct Snapshot {
    explicit Snapshot(const TestRun& w) {
        for (ShownList list : everyShownList)
            shown[static_cast<std::size_t>(list)] = w.list(list).list().toStringList();
        // The key lists are made once, at start-up.
        for (NumberList list : {NumberList::LeftShown, NumberList::RightShown,
                                NumberList::AnswerLeft, NumberList::AnswerRight})
            numbers[static_cast<std::size_t>(list)] = w.numbers(list).toStringList();
    }
    // Defaulted equality compares both arrays element by element, so two snapshots match only if
    // every list holds the same texts in the same order.
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
    std::array<QStringList, 3> shown;
    std::array<QStringList, 4> numbers;
};

TEST(Pairs, EnteringMovesThePairIntoTheAnswers) {
    TestWindow t(builtinContentData());
    TestRun& w = *t.window;
    enterPair(w, 2, 2);

    EXPECT_EQ(w.answerList.list().toStringList(),
              QStringList{QStringLiteral("facta loquuntur делата говорят")});
    // The answer text is the left phrase, a space and the right phrase: 15 + 1 + 14 characters.
    EXPECT_EQ(w.answerList.list().item(0).size(), 30);
    EXPECT_EQ(w.answerLeftNumbers.toStringList(), QStringList{QStringLiteral("2")});
    EXPECT_EQ(w.answerRightNumbers.toStringList(), QStringList{QStringLiteral("2")});
    // One phrase leaves each side, 25 to 24, and both number maps shrink with them.
    EXPECT_EQ(w.leftList.list().count(), 24);
    EXPECT_EQ(w.rightList.list().count(), 24);
    EXPECT_EQ(w.leftShownNumbers.count(), 24);
    EXPECT_EQ(w.rightShownNumbers.count(), 24);
    EXPECT_EQ(shownPosition(w, Side::Left, 2), -1);
    EXPECT_EQ(shownPosition(w, Side::Right, 2), -1);
    EXPECT_FALSE(w.leftList.list().toStringList().contains(QStringLiteral("facta loquuntur")));
    EXPECT_EQ(w.counterLabel.caption(), QStringLiteral("Остават: 24"));
    // Entering clears every selection, which is why a second press finds nothing chosen.
    EXPECT_EQ(w.leftList.list().selected(), -1);
    EXPECT_EQ(w.rightList.list().selected(), -1);
    EXPECT_EQ(w.answerList.list().selected(), -1);

    // Nothing chosen afresh: a second press changes nothing.
    const Snapshot before(w);
    press(w, MainButton::Record);
    EXPECT_EQ(Snapshot(w), before);
}

TEST(Pairs, OneSidedChoiceEntersNothing) {
    TestWindow t(builtinContentData());
    TestRun& w = *t.window;
    enterPair(w, 1, 1);
    clickPhrase(w, Side::Left, 3);
    const Snapshot before(w);
    // A choice on one side only is ignored: the press changes no list.
    press(w, MainButton::Record);
    EXPECT_EQ(Snapshot(w), before);
    EXPECT_EQ(w.counterLabel.caption(), QStringLiteral("Остават: 24"));
}

TEST(Pairs, LastPairEmptiesBothLists) {
    TestWindow t(fixtures::makeContent(1, 1));
    TestRun& w = *t.window;
    press(w, MainButton::Record); // start-up selected the only items
    EXPECT_TRUE(w.leftList.list().isEmpty());
    EXPECT_TRUE(w.rightList.list().isEmpty());
    EXPECT_EQ(w.counterLabel.caption(), QStringLiteral("Остават: 0"));
    // Both lists are now empty, so a further press adds no answer.
    press(w, MainButton::Record);
    EXPECT_EQ(w.answerList.list().count(), 1);
}

// "Оцени" follows the lists as they stood before each press.
TEST(Pairs, EvaluateIsEnabledByThePressAfterTheNineteenthPair) {
    TestWindow t(builtinContentData());
    TestRun& w = *t.window;
    // Each enterPair press checks the lists as they stood before it, so even the 19th pair leaves
    // "Оцени" disabled until one more press.
    for (int k = 1; k <= 19; ++k) {
        enterPair(w, k, k);
        EXPECT_FALSE(w.evaluateButton.isEnabled()) << "after pair " << k;
    }
    press(w, MainButton::Explain); // no selection in the phrase lists: only the check runs
    EXPECT_TRUE(w.evaluateButton.isEnabled());
    EXPECT_TRUE(w.explainButton.isEnabled());
    EXPECT_EQ(w.answerList.list().count(), 19);
}

TEST(Pairs, EvaluateOnAnEmptyAnswersListDoesNothing) {
    TestContentData data = fixtures::makeContent(2, 1);
    // With no right phrase the Record press can enter nothing, so the answer list stays empty.
    data.right.clear();
    TestWindow t(data);
    TestRun& w = *t.window;
    press(w, MainButton::Record);
    EXPECT_TRUE(w.evaluateButton.isEnabled());
    press(w, MainButton::Evaluate);
    // Evaluating an empty answer list leaves the buttons and the counter's start-up caption as
    // they were.
    EXPECT_TRUE(w.evaluateButton.isEnabled());
    EXPECT_TRUE(w.recordButton.isEnabled());
    EXPECT_EQ(w.counterLabel.caption(), QStringLiteral("Оставащи:"));
}

// One removal scenario: how many pairs are entered, which answer is taken back, and what must be
// selected afterwards.
struct RemovalCase {
    const char* name;
    int answers;
    int removed;
    int selectedAfter; // -1: no answer left
    int formerAnswer;  // which answer is selected afterwards, by original position
    int answerClicks;  // followSelection(ShownList::Answers) raised by "Върни"
};

void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.name;
}

class Removal : public testing::TestWithParam<RemovalCase> {};

TEST_P(Removal, SelectsTheNextOrLastAnswer) {
    const RemovalCase& c = GetParam();
    TestWindow t(builtinContentData());
    TestRun& w = *t.window;
    for (int k = 1; k <= c.answers; ++k)
        enterPair(w, k, k);
    const QStringList answersBefore = w.answerList.list().toStringList();
    clickAnswer(w, c.removed);

    Trace trace(w);
    press(w, MainButton::Remove);
    EXPECT_EQ(trace.count(QStringLiteral("followSelection"), ShownList::Answers), c.answerClicks);
    EXPECT_EQ(w.answerList.list().count(), c.answers - 1);
    EXPECT_EQ(w.answerList.list().selected(), c.selectedAfter);
    if (c.selectedAfter >= 0) {
        EXPECT_EQ(w.answerList.list().item(c.selectedAfter), answersBefore[c.formerAnswer]);
        EXPECT_EQ(w.answerLeftNumbers.selected(), c.selectedAfter);
        // Pairs were entered as (k, k), so the answer at original position n holds phrase n + 1.
        EXPECT_EQ(w.currentPhrase, c.formerAnswer + 1);
    }
    // Taking back one answer returns one pair: 3 answers leave 22 phrases, so 23 remain.
    EXPECT_EQ(w.counterLabel.caption(), QStringLiteral("Остават: %1").arg(25 - c.answers + 1));
}

// Removing the last of three selects the new last, former position 1; removing the only answer
// leaves no selection and raises no answer handling.
INSTANTIATE_TEST_SUITE_P(Pairs, Removal,
                         testing::Values(RemovalCase{"FirstOfThree", 3, 0, 0, 1, 1},
                                         RemovalCase{"MiddleOfThree", 3, 1, 1, 2, 1},
                                         RemovalCase{"LastOfThree", 3, 2, 1, 1, 1},
                                         RemovalCase{"OnlyAnswer", 1, 0, -1, -1, 0}),
                         [](const testing::TestParamInfo<RemovalCase>& info) {
                             // The row's name becomes the test's suffix.
                             return info.param.name;
                         });

TEST(Pairs, EnterAndRemoveRestoresTheLists) {
    TestWindow t(fixtures::makeContent(12, 9));
    TestRun& w = *t.window;
    enterPair(w, 4, 4);
    clickPhrase(w, Side::Left, 7);
    clickPhrase(w, Side::Right, 2);
    // Taken with left 7 and right 2 selected; the restored lists must match even though those
    // selections are not restored.
    const Snapshot before(w);

    press(w, MainButton::Record);
    // Answer 1 is the pair just entered; answer 0 is (4, 4).
    clickAnswer(w, 1);
    press(w, MainButton::Remove);

    Snapshot after(w);
    EXPECT_EQ(after.shown[0], before.shown[0]);
    EXPECT_EQ(after.shown[1], before.shown[1]);
    EXPECT_EQ(after.shown[2], before.shown[2]);
    EXPECT_EQ(after.numbers, before.numbers);
    // Phrase 4 is still an answer, so the left list holds one fewer than the content.
    EXPECT_EQ(w.leftList.list().count(), w.content().leftPhrases().count() - 1);
    EXPECT_EQ(w.leftShownNumbers.selected(), -1);
    EXPECT_EQ(w.rightShownNumbers.selected(), -1);
}

TEST(Pairs, ReturnedPhraseKeepsTheOtherSelection) {
    TestWindow t(builtinContentData());
    TestRun& w = *t.window;
    enterPair(w, 12, 15);          // "de facto", the first left phrase
    clickPhrase(w, Side::Left, 4); // "expressis verbis", now first
    ASSERT_EQ(w.leftList.list().selected(), 0);
    clickAnswer(w, 0);
    press(w, MainButton::Remove);
    EXPECT_EQ(w.leftList.list().item(0), QStringLiteral("de facto"));
    // The returned phrase goes back to the top, and the selection follows "expressis verbis" down
    // to row 1.
    EXPECT_EQ(w.leftList.list().selected(), 1);
    EXPECT_EQ(w.leftList.list().item(1), QStringLiteral("expressis verbis"));
}

TEST(Pairs, RemoveWithoutASelectedAnswerChangesNothing) {
    TestWindow t(builtinContentData());
    TestRun& w = *t.window;
    enterPair(w, 1, 3);
    const Snapshot before(w);
    press(w, MainButton::Remove);
    EXPECT_EQ(Snapshot(w), before);
}

TEST(Pairs, ExplainDuringTheTestEntersThePairOnce) {
    TestWindow t(builtinContentData());
    TestRun& w = *t.window;
    clickPhrase(w, Side::Left, 2);
    clickPhrase(w, Side::Right, 9);
    press(w, MainButton::Explain);
    // The press enters the chosen pair (2, 9) but explains phrase 2 with its own partner.
    EXPECT_EQ(w.answerList.list().toStringList(),
              QStringList{QStringLiteral("facta loquuntur запомни добре")});
    EXPECT_EQ(w.counterLabel.caption(), QStringLiteral("Остават: 24"));
    EXPECT_EQ(w.instructionsBox.text(), QStringLiteral("\r\n\"facta loquuntur\" е във връзка с "
                                                       "\"делата говорят\""));
    EXPECT_FALSE(w.explainButton.isEnabled());

    // Disabled until evaluation: a further press is not taken.
    clickPhrase(w, Side::Left, 3);
    clickPhrase(w, Side::Right, 3);
    // "Обясни" is disabled now, so this press neither enters the pair nor explains.
    press(w, MainButton::Explain);
    EXPECT_EQ(w.answerList.list().count(), 1);
}

TEST(Pairs, ExplainNeedsBothPhraseListsSelected) {
    TestWindow t(builtinContentData());
    TestRun& w = *t.window;
    enterPair(w, 1, 1);
    clickPhrase(w, Side::Right, 5);
    press(w, MainButton::Explain);
    // Only the right list has a selection, so nothing is entered and "Обясни" stays enabled.
    EXPECT_EQ(w.answerList.list().count(), 1);
    EXPECT_TRUE(w.explainButton.isEnabled());
}

} // namespace

namespace {

// Taking answers back keeps the number maps exactly what a rebuild from every
// shown text gives, also where texts repeat or differ only in case.
TEST(Pairs, MapsAfterRemovalEqualAFullRebuild) {
    TestContentData data = fixtures::makeContent(9, 9);
    // Left phrases 3 and 7 share a text, phrase 5 differs from them only in case, and right
    // phrases 4 and 8 share a text.
    data.left[2] = data.left[6] = QStringLiteral("same");
    data.left[4] = QStringLiteral("Same");
    data.right[3] = data.right[7] = QStringLiteral("също");
    TestWindow t(data);
    TestRun& w = *t.window;
    // The pairs (7,8), (3,4) and (5,1) take phrases with repeated texts.
    for (const auto& [left, right] : {std::pair{7, 8}, {3, 4}, {5, 1}, {1, 3}, {9, 9}}) {
        w.leftList.list().click(shownPosition(w, Side::Left, left));
        w.rightList.list().click(shownPosition(w, Side::Right, right));
        press(w, MainButton::Record);
    }
    // Each position stays inside the shrinking list: five answers, then four, down to one, so the
    // last removal empties it.
    for (int answer : {1, 3, 0, 1, 0}) {
        clickAnswer(w, answer);
        press(w, MainButton::Remove);
        const QStringList left = w.leftShownNumbers.toStringList();
        const QStringList right = w.rightShownNumbers.toStringList();
        // Rebuilding from the shown texts must give the same maps the removal left.
        w.mapShownNumbers();
        EXPECT_EQ(w.leftShownNumbers.toStringList(), left) << "after taking back answer " << answer;
        EXPECT_EQ(w.rightShownNumbers.toStringList(), right)
            << "after taking back answer " << answer;
    }
    EXPECT_EQ(w.answerList.list().count(), 0);
}

} // namespace
