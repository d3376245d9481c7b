/*
 * Checks the text writeExplanation puts in the instructions box: a relation line naming a left
 * phrase and its own right partner, followed by the phrase's explanation lines when its
 * explanation is shown. The tests reach it after evaluation through the selected answer, directly
 * for flagged and partnerless phrases, and during the test through the "Обясни" press.
 */
#include "driving.h"
#include "fixtures/testcontents.h"

#include <gtest/gtest.h>

using namespace driving;
using fixtures::TestWindow;

namespace {

// Builds the expected relation line: CR LF, then the left text and the right text, each in double
// quotes, joined by " е във връзка с ".
QString relationLine(const QString& left, const QString& right) {
    return QStringLiteral("\r\n\"") + left + QStringLiteral("\" е във връзка с \"") + right + u'"';
}

TEST(Explanations, AfterEvaluationExplainsTheSelectedAnswer) {
    TestWindow t(builtinContentData());
    TestRun& w = *t.window;
    enterPair(w, 1, 2);
    enterPair(w, 3, 3);
    w.evaluateTest(); // as the dispatcher does, then its two changes
    w.explainButton.setEnabled(true);
    w.evaluateButton.setEnabled(false);

    press(w, MainButton::Explain);
    // The first answer pairs left phrase 1 with right phrase 2, yet the line names phrase 1's own
    // partner, not the chosen one.
    EXPECT_EQ(w.instructionsBox.text(),
              relationLine(QStringLiteral("ne sutor ultra crepidam"),
                           QStringLiteral("не давай мнение по въпроси, които не са по силите ти")));
    EXPECT_TRUE(w.explainButton.isEnabled());
    EXPECT_FALSE(w.evaluateButton.isEnabled());

    // Selecting an answer empties the box again.
    clickAnswer(w, 1);
    EXPECT_EQ(w.instructionsBox.text(), QString());
    press(w, MainButton::Explain);
    EXPECT_EQ(w.instructionsBox.text(), relationLine(QStringLiteral("noblesse oblige"),
                                                     QStringLiteral("благородството задължава")));
}

TEST(Explanations, TextsForFlagsAndMissingPartners) {
    TestContentData data = fixtures::makeContent(35, 25);
    fixtures::explanationOf(data, 3) = {
        true, {QStringLiteral("first"), QStringLiteral(""), QStringLiteral("third")}};
    fixtures::explanationOf(data, 31).shown = true; // shown, with no lines
    fixtures::explanationOf(data, 28).shown = true;
    // A content may carry lines for any phrase, not only the first 30.
    fixtures::explanationOf(data, 33) = {true, {QStringLiteral("past thirty")}};
    TestWindow t(data);
    TestRun& w = *t.window;

    struct Case {
        int p;
        QString expected;
    };
    const Case cases[] = {
        {3, relationLine(fixtures::leftPhrase(3), fixtures::rightPhrase(3)) +
                QStringLiteral("\r\nfirst\r\n\r\nthird")},
        {4, relationLine(fixtures::leftPhrase(4), fixtures::rightPhrase(4))},
        {28, relationLine(fixtures::leftPhrase(28), QString()) + QStringLiteral("\r\nline 28")},
        {31, relationLine(fixtures::leftPhrase(31), QString())},
        {33, relationLine(fixtures::leftPhrase(33), QString()) + QStringLiteral("\r\npast thirty")},
        {35, relationLine(fixtures::leftPhrase(35), QString())},
    };
    for (const Case& c : cases) {
        w.writeExplanation(c.p);
        EXPECT_EQ(w.instructionsBox.text(), c.expected) << "phrase " << c.p;
    }
    // Guards the partnerless form: an empty right text leaves two quotes at the end.
    EXPECT_TRUE(cases[3].expected.endsWith(QStringLiteral("\"\"")));
}

TEST(Explanations, DuringTheTestExplainsThePhraseSelectedAtThePress) {
    TestContentData data = fixtures::makeContent(10, 10);
    fixtures::explanationOf(data, 6).shown = true;
    TestWindow t(data);
    TestRun& w = *t.window;
    clickPhrase(w, Side::Left, 6);
    clickPhrase(w, Side::Right, 2);
    w.correctCount = 5;
    press(w, MainButton::Explain);
    // Phrase 6, selected on the left at the press, is explained with its own partner, while the
    // chosen pair (6,2) is entered as an answer and drops the counter to 9.
    EXPECT_EQ(w.instructionsBox.text(),
              relationLine(fixtures::leftPhrase(6), fixtures::rightPhrase(6)) +
                  QStringLiteral("\r\nline 6"));
    EXPECT_EQ(w.answerLeftNumbers.toStringList(), QStringList{QStringLiteral("6")});
    EXPECT_EQ(w.answerRightNumbers.toStringList(), QStringList{QStringLiteral("2")});
    EXPECT_EQ(w.counterLabel.caption(), QStringLiteral("Остават: 9"));
    // Asking for an explanation costs no point.
    EXPECT_EQ(w.correctCount, 5);
}

} // namespace
