#include "driving.h"
#include "fixtures/testcontents.h"

#include <gtest/gtest.h>

using namespace driving;
using fixtures::TestWindow;

namespace {

struct Snapshot {
    explicit Snapshot(const Ziven& w) {
        for (std::size_t i = 0; i < 3; ++i)
            shown[i] = w.Slowo[i].list().toStringList();
        for (std::size_t i = 0; i < 4; ++i)
            numbers[i] = w.dum_N[i].toStringList();
    }
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
    std::array<QStringList, 3> shown;
    std::array<QStringList, 4> numbers;
};

TEST(Pairs, EnteringMovesThePairIntoTheAnswers) {
    TestWindow t(builtinContentData());
    Ziven& w = *t.window;
    enterPair(w, 2, 2);

    EXPECT_EQ(w.Slowo[2].list().toStringList(),
              QStringList{QStringLiteral("facta loquuntur делата говорят")});
    EXPECT_EQ(w.Slowo[2].list().item(0).size(), 30);
    EXPECT_EQ(w.dum_N[NumberLists::AnswerLeft].toStringList(), QStringList{QStringLiteral("2")});
    EXPECT_EQ(w.dum_N[NumberLists::AnswerRight].toStringList(), QStringList{QStringLiteral("2")});
    EXPECT_EQ(w.Slowo[0].list().count(), 24);
    EXPECT_EQ(w.Slowo[1].list().count(), 24);
    EXPECT_EQ(w.dum_N[NumberLists::LeftShown].count(), 24);
    EXPECT_EQ(w.dum_N[NumberLists::RightShown].count(), 24);
    EXPECT_EQ(shownPosition(w, 0, 2), -1);
    EXPECT_EQ(shownPosition(w, 1, 2), -1);
    EXPECT_FALSE(w.Slowo[0].list().toStringList().contains(QStringLiteral("facta loquuntur")));
    EXPECT_EQ(w.Ndapis.caption(), QStringLiteral("Остават: 24"));
    EXPECT_EQ(w.Slowo[0].list().selected(), -1);
    EXPECT_EQ(w.Slowo[1].list().selected(), -1);
    EXPECT_EQ(w.Slowo[2].list().selected(), -1);

    // Nothing chosen afresh: a second press changes nothing.
    const Snapshot before(w);
    press(w, Izbrah);
    EXPECT_EQ(Snapshot(w), before);
}

TEST(Pairs, OneSidedChoiceEntersNothing) {
    TestWindow t(builtinContentData());
    Ziven& w = *t.window;
    enterPair(w, 1, 1);
    clickPhrase(w, 0, 3);
    const Snapshot before(w);
    press(w, Izbrah);
    EXPECT_EQ(Snapshot(w), before);
    EXPECT_EQ(w.Ndapis.caption(), QStringLiteral("Остават: 24"));
}

TEST(Pairs, LastPairEmptiesBothLists) {
    TestWindow t(fixtures::makeContent(1, 1));
    Ziven& w = *t.window;
    press(w, Izbrah); // start-up selected the only items
    EXPECT_TRUE(w.Slowo[0].list().isEmpty());
    EXPECT_TRUE(w.Slowo[1].list().isEmpty());
    EXPECT_EQ(w.Ndapis.caption(), QStringLiteral("Остават: 0"));
    press(w, Izbrah);
    EXPECT_EQ(w.Slowo[2].list().count(), 1);
}

// "Оцени" follows the lists as they stood before each press.
TEST(Pairs, EvaluateIsEnabledByThePressAfterTheNineteenthPair) {
    TestWindow t(builtinContentData());
    Ziven& w = *t.window;
    for (int k = 1; k <= 19; ++k) {
        enterPair(w, k, k);
        EXPECT_FALSE(w.Uprawl[Oceni].isEnabled()) << "after pair " << k;
    }
    press(w, Obqsni); // no selection in the relation lists: only the check runs
    EXPECT_TRUE(w.Uprawl[Oceni].isEnabled());
    EXPECT_TRUE(w.Uprawl[Obqsni].isEnabled());
    EXPECT_EQ(w.Slowo[2].list().count(), 19);
}

TEST(Pairs, EvaluateOnAnEmptyAnswersListDoesNothing) {
    TestContentData data = fixtures::makeContent(2, 1);
    data.right.clear();
    TestWindow t(data);
    Ziven& w = *t.window;
    press(w, Izbrah);
    EXPECT_TRUE(w.Uprawl[Oceni].isEnabled());
    press(w, Oceni);
    EXPECT_TRUE(w.Uprawl[Oceni].isEnabled());
    EXPECT_TRUE(w.Uprawl[Izbrah].isEnabled());
    EXPECT_EQ(w.Ndapis.caption(), QStringLiteral("Оставащи:"));
}

struct RemovalCase {
    const char* name;
    int answers;
    int removed;
    int selectedAfter; // -1: no answer left
    int formerAnswer;  // which answer is selected afterwards, by original position
    int answerClicks;  // Slowo_Click(2) raised by "Върни"
};

void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.name;
}

class Removal : public testing::TestWithParam<RemovalCase> {};

TEST_P(Removal, SelectsTheNextOrLastAnswer) {
    const RemovalCase& c = GetParam();
    TestWindow t(builtinContentData());
    Ziven& w = *t.window;
    for (int k = 1; k <= c.answers; ++k)
        enterPair(w, k, k);
    const QStringList answersBefore = w.Slowo[2].list().toStringList();
    clickAnswer(w, c.removed);

    Trace trace(w);
    press(w, Wyrni);
    EXPECT_EQ(trace.count(QStringLiteral("Slowo_Click"), 2), c.answerClicks);
    EXPECT_EQ(w.Slowo[2].list().count(), c.answers - 1);
    EXPECT_EQ(w.Slowo[2].list().selected(), c.selectedAfter);
    if (c.selectedAfter >= 0) {
        EXPECT_EQ(w.Slowo[2].list().item(c.selectedAfter), answersBefore[c.formerAnswer]);
        EXPECT_EQ(w.dum_N[NumberLists::AnswerLeft].selected(), c.selectedAfter);
        EXPECT_EQ(w.Current_Phrase, c.formerAnswer + 1);
    }
    EXPECT_EQ(w.Ndapis.caption(), QStringLiteral("Остават: %1").arg(25 - c.answers + 1));
}

INSTANTIATE_TEST_SUITE_P(Pairs, Removal,
                         testing::Values(RemovalCase{"FirstOfThree", 3, 0, 0, 1, 1},
                                         RemovalCase{"MiddleOfThree", 3, 1, 1, 2, 1},
                                         RemovalCase{"LastOfThree", 3, 2, 1, 1, 1},
                                         RemovalCase{"OnlyAnswer", 1, 0, -1, -1, 0}),
                         [](const testing::TestParamInfo<RemovalCase>& info) {
                             return info.param.name;
                         });

TEST(Pairs, EnterAndRemoveRestoresTheLists) {
    TestWindow t(fixtures::makeContent(12, 9));
    Ziven& w = *t.window;
    enterPair(w, 4, 4);
    clickPhrase(w, 0, 7);
    clickPhrase(w, 1, 2);
    const Snapshot before(w);

    press(w, Izbrah);
    clickAnswer(w, 1);
    press(w, Wyrni);

    Snapshot after(w);
    EXPECT_EQ(after.shown[0], before.shown[0]);
    EXPECT_EQ(after.shown[1], before.shown[1]);
    EXPECT_EQ(after.shown[2], before.shown[2]);
    EXPECT_EQ(after.numbers, before.numbers);
    EXPECT_EQ(w.Slowo[0].list().count(), w.content().leftPhrases().count() - 1);
    EXPECT_EQ(w.dum_N[NumberLists::LeftShown].selected(), -1);
    EXPECT_EQ(w.dum_N[NumberLists::RightShown].selected(), -1);
}

TEST(Pairs, ReturnedPhraseKeepsTheOtherSelection) {
    TestWindow t(builtinContentData());
    Ziven& w = *t.window;
    enterPair(w, 12, 15); // "de facto", the first left phrase
    clickPhrase(w, 0, 4); // "expressis verbis", now first
    ASSERT_EQ(w.Slowo[0].list().selected(), 0);
    clickAnswer(w, 0);
    press(w, Wyrni);
    EXPECT_EQ(w.Slowo[0].list().item(0), QStringLiteral("de facto"));
    EXPECT_EQ(w.Slowo[0].list().selected(), 1);
    EXPECT_EQ(w.Slowo[0].list().item(1), QStringLiteral("expressis verbis"));
}

TEST(Pairs, RemoveWithoutASelectedAnswerChangesNothing) {
    TestWindow t(builtinContentData());
    Ziven& w = *t.window;
    enterPair(w, 1, 3);
    const Snapshot before(w);
    press(w, Wyrni);
    EXPECT_EQ(Snapshot(w), before);
}

TEST(Pairs, ExplainDuringTheTestEntersThePairOnce) {
    TestWindow t(builtinContentData());
    Ziven& w = *t.window;
    clickPhrase(w, 0, 2);
    clickPhrase(w, 1, 9);
    press(w, Obqsni);
    EXPECT_EQ(w.Slowo[2].list().toStringList(),
              QStringList{QStringLiteral("facta loquuntur запомни добре")});
    EXPECT_EQ(w.Ndapis.caption(), QStringLiteral("Остават: 24"));
    EXPECT_EQ(w.Prowerka[0].text(), QStringLiteral("\r\n\"facta loquuntur\" е във връзка с "
                                                   "\"делата говорят\""));
    EXPECT_FALSE(w.Uprawl[Obqsni].isEnabled());

    // Disabled until evaluation: a further press is not taken.
    clickPhrase(w, 0, 3);
    clickPhrase(w, 1, 3);
    press(w, Obqsni);
    EXPECT_EQ(w.Slowo[2].list().count(), 1);
}

TEST(Pairs, ExplainNeedsBothRelationListsSelected) {
    TestWindow t(builtinContentData());
    Ziven& w = *t.window;
    enterPair(w, 1, 1);
    clickPhrase(w, 1, 5);
    press(w, Obqsni);
    EXPECT_EQ(w.Slowo[2].list().count(), 1);
    EXPECT_TRUE(w.Uprawl[Obqsni].isEnabled());
}

} // namespace

namespace {

// Taking answers back keeps the number maps exactly what a rebuild from every
// shown text gives, also where texts repeat or differ only in case.
TEST(Pairs, MapsAfterRemovalEqualAFullRebuild) {
    TestContentData data = fixtures::makeContent(9, 9);
    data.left[2] = data.left[6] = QStringLiteral("same");
    data.left[4] = QStringLiteral("Same");
    data.right[3] = data.right[7] = QStringLiteral("също");
    TestWindow t(data);
    Ziven& w = *t.window;
    for (const auto& [left, right] : {std::pair{7, 8}, {3, 4}, {5, 1}, {1, 3}, {9, 9}}) {
        w.Slowo[0].list().click(shownPosition(w, 0, left));
        w.Slowo[1].list().click(shownPosition(w, 1, right));
        press(w, Izbrah);
    }
    for (int answer : {1, 3, 0, 1, 0}) {
        clickAnswer(w, answer);
        press(w, Wyrni);
        const QStringList left = w.dum_N[NumberLists::LeftShown].toStringList();
        const QStringList right = w.dum_N[NumberLists::RightShown].toStringList();
        w.Map_Shown_Numbers();
        EXPECT_EQ(w.dum_N[NumberLists::LeftShown].toStringList(), left)
            << "after taking back answer " << answer;
        EXPECT_EQ(w.dum_N[NumberLists::RightShown].toStringList(), right)
            << "after taking back answer " << answer;
    }
    EXPECT_EQ(w.Slowo[2].list().count(), 0);
}

} // namespace
