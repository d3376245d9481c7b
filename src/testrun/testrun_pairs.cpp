#include "testrun/testrun.h"

#include <algorithm>

namespace {

// The first position of `number` in a key list, below `limit`, or -1.
int keyPosition(const ItemList& keys, const QString& number, int limit) {
    const auto& items = keys.items();
    const int end = std::min(limit, static_cast<int>(items.size()));
    for (int k = 0; k < end; ++k) {
        if (items[static_cast<std::size_t>(k)] == number) return k;
    }
    return -1;
}

} // namespace

void TestRun::pressButton(MainButton which) {
    trace("pressButton", static_cast<int>(which));
    if (!button(which).isEnabled()) return;

    // Before the button's own action, so the state shown after a press
    // reflects the lists as they were before it.
    updateEvaluateButton();

    switch (which) {
    case MainButton::Record:
        recordPair();
        break;
    case MainButton::Remove:
        removeAnswer();
        break;
    case MainButton::Evaluate:
        if (answerList.list().isEmpty()) return;
        evaluateTest();
        explainButton.setEnabled(true);
        evaluateButton.setEnabled(false);
        if (m_listener) m_listener->evaluated(outcome());
        break;
    case MainButton::Explain:
        // "Избрах" stays enabled exactly while the test is running.
        if (recordButton.isEnabled()) {
            if (leftList.list().selected() == -1 || rightList.list().selected() == -1) return;
            explainPhrase();
            explainButton.setEnabled(false);
        } else {
            if (answerList.list().selected() == -1) return;
            explainAnswer();
            evaluateButton.setEnabled(false);
        }
        break;
    }
}

void TestRun::recordPair() {
    const int i = leftList.list().selected();
    const int j = rightList.list().selected();
    if (i == -1 || j == -1) return;
    answerList.list().add(leftList.list().item(i) + u' ' + rightList.list().item(j));
    answerLeftNumbers.add(leftShownNumbers.item(i));
    answerRightNumbers.add(rightShownNumbers.item(j));
    leftList.list().removeAt(i);
    rightList.list().removeAt(j);
    leftShownNumbers.removeAt(i);
    rightShownNumbers.removeAt(j);
    showRemaining();
    if (m_listener) m_listener->answerEntered();
}

void TestRun::removeAnswer() {
    ItemList& answers = answerList.list();
    const int a = answers.selected();
    if (a == -1) return;

    // Where each phrase lands; nothing before the remap below touches the
    // phrase lists again (the nested answer click only reads them).
    const int left =
        keyPosition(leftKeyNumbers, answerLeftNumbers.item(a), m_content.leftPhrases().count());
    const int leftAt = left != -1 ? leftList.list().add(m_content.leftPhrases().item(left)) : -1;
    const int right =
        keyPosition(rightKeyNumbers, answerRightNumbers.item(a), m_content.rightPhrases().count());
    const int rightAt =
        right != -1 ? rightList.list().add(m_content.rightPhrases().item(right)) : -1;

    const QString leftNumber = answerLeftNumbers.item(a);
    const QString rightNumber = answerRightNumbers.item(a);
    answerLeftNumbers.removeAt(a);
    answerRightNumbers.removeAt(a);
    answers.removeAt(a);

    // The answer that moved up into the freed place takes the focus; this
    // runs followSelection(ShownList::Answers) before the maps are rebuilt.
    if (a < answers.count()) answers.setSelected(a);

    // mapShownNumbers, done incrementally with the same result.
    remapAfterReturn(leftAt, leftNumber, rightAt, rightNumber);
    showRemaining();

    if (answers.selected() == -1 && !answers.isEmpty()) answers.setSelected(answers.count() - 1);
    if (m_listener) m_listener->answerRemoved(a);
}
