#pragma once

// Drives the main window the way a pupil does: clicks in the lists by
// Phrase number and presses of the buttons.

#include "core/values.h"
#include "testrun/testrun.h"

#include <QStringList>

#include <ostream>
#include <utility>
#include <vector>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace driving {

// Shown position of Phrase number `number` in the phrase list of `side`, or -1.
inline int shownPosition(const TestRun& w, Side side, int number) {
    const auto& numbers = w.shownNumbers(side).items();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] == decimalText(number)) return static_cast<int>(i);
    }
    return -1;
}

inline void clickPhrase(TestRun& w, Side side, int number) {
    w.phraseList(side).list().click(shownPosition(w, side, number));
}

inline void press(TestRun& w, MainButton button) {
    w.pressButton(button);
}

inline void enterPair(TestRun& w, int left, int right) {
    clickPhrase(w, Side::Left, left);
    clickPhrase(w, Side::Right, right);
    press(w, MainButton::Record);
}

inline void clickAnswer(TestRun& w, int position) {
    w.answerList.list().click(position);
}

// Records which handlers run, in order, each with its argument.
struct Trace {
    explicit Trace(TestRun& w) {
        w.setTrace([this](const char* name, int argument) { calls.emplace_back(name, argument); });
    }
    // How often `name` ran for this list or button.
    template <typename Argument> int count(const QString& name, Argument argument) const {
        int n = 0;
        for (const auto& call : calls)
            n += call.first == name && call.second == static_cast<int>(argument);
        return n;
    }
    std::vector<std::pair<QString, int>> calls;
};

} // namespace driving
