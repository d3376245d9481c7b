// The narration of an action: what it meets in the window.
#include "soakrun.h"

#include "soakrun_helpers.h"

#include <sstream>

namespace soak {

using namespace detail;

// Starts from toString(a) and adds what the action meets in the window. For a click, that is the
// row text, plus its phrase number for a phrase list or its two stored numbers for an answer. For
// a key, it is the move from the current row to keyTarget's row. For a press or an attempt, it is
// the button's caption.
std::string SoakRun::describe(const Action& a) const {
    std::string text = toString(a);
    const TestRun& w = win();
    switch (a.kind) {
    case Kind::Click:
        if (const ItemList* l = list(a.list); l && a.index < l->count()) {
            text += " " + shown(l->item(a.index));
            if (a.list == List::Left || a.list == List::Right)
                text += " (phrase " +
                        std::to_string(
                            m_numberOf[a.list == List::Left ? 0 : 1].value(l->item(a.index))) +
                        ")";
            else if (a.list == List::Answers)
                text += " (phrases " +
                        std::to_string(m_answers[static_cast<std::size_t>(a.index)].first) + "/" +
                        std::to_string(m_answers[static_cast<std::size_t>(a.index)].second) + ")";
        }
        break;
    case Kind::Key:
        if (const ItemList* l = list(a.list)) {
            // a.value is the page step. With no selection, keyTarget lands on row 0, or on the
            // last row for End. An empty list gives -1, and then no row text is added.
            const int to = keyTarget(a.key, a.value, l->selected(), l->count());
            text += " (row " + std::to_string(l->selected()) + " -> " + std::to_string(to) +
                    (to >= 0 ? " " + shown(l->item(to)) : std::string()) + ")";
        }
        break;
    case Kind::Press:
    case Kind::Attempt:
        if (a.index >= 0 && a.index < 4)
            text += " \"" + str(w.button(buttonAt(a.index)).caption()) + "\"";
        break;
    default:
        break;
    }
    return text;
}

} // namespace soak
