#pragma once

#include <QStringView>

#include <functional>
#include <string_view>
#include <unordered_map>

// Texts as keys, for maps that take every answer of a folder: hashed by the
// standard library, several times faster here than QtCore's hash, and told
// equal at once when they share their letters, as the texts of one test
// read by one reader do. The texts must outlive the map.
struct TextHash {
    std::size_t operator()(QStringView text) const {
        return std::hash<std::u16string_view>{}(
            std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())));
    }
};

struct SameText {
    bool operator()(QStringView a, QStringView b) const {
        return a.size() == b.size() && (a.utf16() == b.utf16() || a == b);
    }
};

template <typename Value>
using TextMap = std::unordered_map<QStringView, Value, TextHash, SameText>;
