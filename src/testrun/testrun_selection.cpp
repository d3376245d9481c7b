#include "testrun/testrun.h"

#include "core/values.h"

namespace {

bool holds(const ItemList& list, int position) {
    return position >= 0 && position < list.count();
}

} // namespace

void TestRun::followSelection(ShownList which) {
    trace("followSelection", static_cast<int>(which));
    const ItemList& shown = list(which).list();
    const int position = shown.selected();
    // A click handling only ever follows a change to an existing item; with
    // no item in focus there is nothing to mirror, show or judge.
    if (!holds(shown, position)) return;

    switch (which) {
    case ShownList::Left:
        leftShownNumbers.setSelected(position);
        currentPhrase = parseInt16(leftShownNumbers.item(position));
        showPictures(currentPhrase);
        break;
    case ShownList::Right:
        rightShownNumbers.setSelected(position);
        break;
    case ShownList::Answers: {
        instructionsBox.setText(QString());
        answerLeftNumbers.setSelected(position);
        currentPhrase = parseInt16(answerLeftNumbers.item(position));
        showPictures(currentPhrase);
        const bool right = isRightAnswer(position);
        verdictBox.setBackground(right ? MainWindowColours::Right : MainWindowColours::Wrong);
        verdictBox.setText(right ? QStringLiteral("ДА") : QStringLiteral("НЕ"));
        break;
    }
    }
}

void TestRun::echoSelection(NumberList which) {
    trace("echoSelection", static_cast<int>(which));
    // The shown list is already on this position, so the echo stops here.
    if (which == NumberList::LeftShown) {
        const int position = leftShownNumbers.selected();
        if (position != -1) leftList.list().setSelected(position);
    } else if (which == NumberList::RightShown) {
        const int position = rightShownNumbers.selected();
        if (position != -1) rightList.list().setSelected(position);
    }
}

bool TestRun::isRightAnswer(int position) const {
    // Right when the right phrase is the left phrase's partner, or a copy of
    // it (several questions may share one answer).
    return keyOfRight(answerLeftNumbers.item(position)) ==
           keyOfRight(answerRightNumbers.item(position));
}
