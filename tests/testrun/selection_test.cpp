/*
 * Checks the list handlers a click raises: followSelection for the clicked list, then
 * echoSelection for the number list that follows it, and their effects on currentPhrase, the
 * verdict and the instructions box. Trace records each handler call by name and list, so the tests
 * count and compare calls.
 */
#include "driving.h"
#include "fixtures/testcontents.h"

#include <gtest/gtest.h>

using namespace driving;
using fixtures::TestWindow;

namespace {

using Calls = std::vector<std::pair<QString, int>>;

// A handler's call as the trace records it: its name and its list.
template <typename List> std::pair<QString, int> call(const char* name, List list) {
    // Converts the list enumerator to int to match how the trace stores it.
    return {QString::fromLatin1(name), static_cast<int>(list)};
}

// Each pupil click runs its list's handling once and echoes at most once.
TEST(Selection, PupilClicksRunEachHandlerOnce) {
    TestWindow t(builtinContentData());
    TestRun& w = *t.window;
    enterPair(w, 1, 1);
    enterPair(w, 2, 3);

    using enum ShownList;
    constexpr auto leftNumbers = NumberList::LeftShown;
    constexpr auto rightNumbers = NumberList::RightShown;
    constexpr auto answerNumbers = NumberList::AnswerLeft;
    struct Step {
        const char* name;
        ShownList list;
        NumberList numbers; // the number list that follows it
        int row;
        Calls expected;
    };
    // A new row raises followSelection and then echoSelection; clicking the same row again raises
    // only followSelection, as the number list already sits on that row. Answer clicks are
    // followed by the left answer-number list.
    const Step steps[] = {
        {"new left row",
         Left,
         leftNumbers,
         3,
         {call("followSelection", Left), call("echoSelection", leftNumbers)}},
        {"same left row", Left, leftNumbers, 3, {call("followSelection", Left)}},
        {"new right row",
         Right,
         rightNumbers,
         2,
         {call("followSelection", Right), call("echoSelection", rightNumbers)}},
        {"same right row", Right, rightNumbers, 2, {call("followSelection", Right)}},
        {"new answer",
         Answers,
         answerNumbers,
         1,
         {call("followSelection", Answers), call("echoSelection", answerNumbers)}},
        {"same answer", Answers, answerNumbers, 1, {call("followSelection", Answers)}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Trace trace(w);
        w.list(step.list).list().click(step.row);
        EXPECT_EQ(trace.calls, step.expected);
        EXPECT_EQ(w.numbers(step.numbers).selected(), step.row);
        EXPECT_EQ(w.list(step.list).list().selected(), step.row);
    }
}

TEST(Selection, LeftClickSetsCurrentPhraseRightClickDoesNot) {
    TestWindow t(builtinContentData());
    TestRun& w = *t.window;
    clickPhrase(w, Side::Left, 7);
    EXPECT_EQ(w.currentPhrase, 7);
    clickPhrase(w, Side::Right, 9);
    // A right click leaves currentPhrase at the left phrase, 7.
    EXPECT_EQ(w.currentPhrase, 7);
}

TEST(Selection, AnswerClickShowsVerdictAndEmptiesTheBox) {
    TestWindow t(builtinContentData());
    TestRun& w = *t.window;
    enterPair(w, 7, 7);
    enterPair(w, 7 + 1, 9);
    ASSERT_FALSE(w.instructionsBox.text().isEmpty()); // the instructions

    struct Case {
        int answer;
        const char16_t* verdict;
        Colour background;
        int phrase;
    };
    // Answer 0 is the right pair (7,7) and answer 1 pairs 8 with 9; the verdict text and its
    // background, 65280 or 255, change with each click while the box stays hidden.
    for (const Case& c :
         {Case{0, u"ДА", 65280, 7}, Case{1, u"НЕ", 255, 8}, Case{0, u"ДА", 65280, 7}}) {
        clickAnswer(w, c.answer);
        EXPECT_EQ(w.verdictBox.text(), QString::fromUtf16(c.verdict));
        EXPECT_EQ(w.verdictBox.background(), c.background);
        EXPECT_EQ(w.currentPhrase, c.phrase);
        EXPECT_EQ(w.instructionsBox.text(), QString());
        EXPECT_FALSE(w.verdictBox.isVisible());
    }
}

// Handlings called with nothing in focus must neither crash nor judge.
TEST(Selection, NoSelectionIsHarmless) {
    TestWindow t(builtinContentData());
    TestRun& w = *t.window;
    enterPair(w, 3, 4);
    // Kept to show that the direct calls below leave the verdict and currentPhrase alone.
    const QString verdict = w.verdictBox.text();
    const std::int16_t phrase = w.currentPhrase;
    for (ShownList list : everyShownList)
        w.followSelection(list);
    for (NumberList list : everyNumberList)
        w.echoSelection(list);
    EXPECT_EQ(w.verdictBox.text(), verdict);
    EXPECT_EQ(w.currentPhrase, phrase);
    // enterPair cleared the selections, so every handler ran with nothing selected.
    EXPECT_EQ(w.leftList.list().selected(), -1);
    EXPECT_EQ(w.rightList.list().selected(), -1);
}

} // namespace
