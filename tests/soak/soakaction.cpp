/*
 * Turns soak actions into text for run reports: each enum gets a fixed name, and toString builds
 * one phrase from an action's kind, list, key, index and value. The way is added only when the
 * action is not done by mouse.
 */
#include "soakaction.h"

namespace soak {

// The names match the window's list members, so a report points straight at the widget.
std::string listName(List list) {
    switch (list) {
    case List::Left:
        return "leftList";
    case List::Right:
        return "rightList";
    case List::Answers:
        return "answerList";
    case List::Sizes:
        return "fontSizeList";
    case List::Fonts:
        return "fontNameList";
    }
    // Reached only for a value that no case names.
    return "?";
}

std::string keyName(Key key) {
    switch (key) {
    case Key::Up:
        return "Up";
    case Key::Down:
        return "Down";
    case Key::PageUp:
        return "PageUp";
    case Key::PageDown:
        return "PageDown";
    case Key::Home:
        return "Home";
    case Key::End:
        return "End";
    }
    return "?";
}

std::string wayName(Way way) {
    switch (way) {
    case Way::Mouse:
        return "mouse";
    case Way::DoubleClick:
        return "double click";
    case Way::Space:
        return "Space";
    case Way::Enter:
        return "Enter";
    case Way::Keys:
        return "keys";
    case Way::Trigger:
        return "QAction::trigger";
    case Way::Escape:
        return "Escape";
    }
    return "?";
}

namespace {

// Works from the action's fields alone. The value is printed only for sliders and page keys, the
// only kinds that use it; e.g. PageDown with value 12 on List::Answers reads "key PageDown (12
// rows a page) in answerList".
std::string what(const Action& a) {
    const std::string index = std::to_string(a.index);
    switch (a.kind) {
    case Kind::Click:
        return "click " + listName(a.list) + " row " + index;
    case Kind::Key:
        return "key " + keyName(a.key) +
               (a.key == Key::PageUp || a.key == Key::PageDown
                    ? " (" + std::to_string(a.value) + " rows a page)"
                    : std::string()) +
               " in " + listName(a.list);
    case Kind::Press:
        return "press button " + index;
    case Kind::PanelClick:
        return "click the picture panel";
    case Kind::ClosePictures:
        return "close the picture window";
    case Kind::Color:
        return "menu Color";
    case Kind::Slider:
        return "move sliders[" + index + "] to " + std::to_string(a.value);
    case Kind::Option:
        return "click targetOptions[" + index + "]";
    case Kind::Save:
        return "menu Запис";
    case Kind::Cancel:
        return "menu Отказ";
    case Kind::CloseAppearance:
        return "close the appearance window";
    case Kind::Attempt:
        return "press the disabled button " + index;
    }
    return "?";
}

} // namespace

// A Press of index 2 done by Enter reads "press button 2 (by Enter)".
std::string toString(const Action& a) {
    // The model soak's actions all read as before.
    return a.way == Way::Mouse ? what(a) : what(a) + " (by " + wayName(a.way) + ")";
}

} // namespace soak
