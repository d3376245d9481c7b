#pragma once

#include "soakaction.h"
#include "testrun/testrun.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <string>

// Helpers that the soak run's model, checks and narration share.
namespace soak::detail {

// The button of a press or an attempt, whose index counts in MainButton's order.
inline MainButton buttonAt(int index) {
    return everyMainButton[static_cast<std::size_t>(index)];
}

inline std::string str(const QString& text) {
    return text.toStdString();
}

// A text for a failure message: long ones cut, blanks made visible by quotes.
inline std::string shown(const QString& text) {
    if (text.size() <= 40) return '"' + str(text) + '"';
    return '"' + str(text.left(20)) + "…\" (" + std::to_string(text.size()) + " chars)";
}

// Alphabetical order of the sorted lists: letter case ignored first.
inline bool inOrder(const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded < 0 || (folded == 0 && QString::compare(a, b, Qt::CaseSensitive) <= 0);
}

// A Phrase number as the lists hold it: plain decimal digits, 1 or more.
inline std::optional<int> phraseNumber(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || QString::number(n) != text) return std::nullopt;
    return n;
}

inline int keyTarget(Key key, int page, int from, int count) {
    if (count == 0) return -1;
    const int last = count - 1;
    if (from < 0) return key == Key::End ? last : 0;
    switch (key) {
    case Key::Up:
        return std::max(0, from - 1);
    case Key::Down:
        return std::min(last, from + 1);
    case Key::PageUp:
        return std::max(0, from - page);
    case Key::PageDown:
        return std::min(last, from + page);
    case Key::Home:
        return 0;
    case Key::End:
        return last;
    }
    return -1;
}

} // namespace soak::detail
