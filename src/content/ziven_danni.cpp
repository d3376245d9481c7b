/*
 * Builds the content window's read-only item lists from plain data. The phrases go into Danni(0)
 * and Danni(1), the layout into Danni(3), and the flags into Otgowor(0) with each phrase's extra
 * lines after them. Both phrase sides are then indexed for constant-time position lookups. Each
 * indexed accessor answers an out-of-range index with an empty list or -1.
 */
#include "content/ziven_danni.h"

Ziven_danni::Ziven_danni(const TestContentData& data) {
    m_danni[0].addMany(data.left);
    m_danni[1].addMany(data.right);
    m_danni[3].addMany(data.layout);
    // Otgowor(0) is the flags, and the loop starts at 1 because lines[0] is unused, so lines[p]
    // becomes Otgowor(p).
    m_otgowor.emplace_back().addMany(data.flags);
    for (qsizetype p = 1; p < data.lines.size(); ++p)
        m_otgowor.emplace_back().addMany(data.lines[p]);
    m_ukazanie = data.instructions;
    for (int side = 0; side < 2; ++side) {
        const auto& items = m_danni[static_cast<std::size_t>(side)].items();
        auto& index = m_firstPosition[static_cast<std::size_t>(side)];
        auto& next = m_nextPosition[static_cast<std::size_t>(side)];
        index.reserve(static_cast<qsizetype>(items.size()));
        next.assign(items.size(), -1);
        // Walking backwards, the position a text held so far is the next one
        // after this; the first position of a text is the one that stays.
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
            // For A, B, A: index 2 enters A first, then index 0 finds it, so next[0] = 2 and A's
            // first position becomes 0.
            auto found = index.find(items[static_cast<std::size_t>(i)]);
            if (found != index.end()) {
                next[static_cast<std::size_t>(i)] = found.value();
                found.value() = i;
            } else {
                index.insert(items[static_cast<std::size_t>(i)], i);
            }
        }
    }
}

const ItemList& Ziven_danni::Danni(int index) const {
    if (index < 0 || index >= static_cast<int>(m_danni.size())) return m_empty;
    return m_danni[static_cast<std::size_t>(index)];
}

const ItemList& Ziven_danni::Otgowor(int index) const {
    if (index < 0 || index >= static_cast<int>(m_otgowor.size())) return m_empty;
    return m_otgowor[static_cast<std::size_t>(index)];
}

const QString& Ziven_danni::Ukazanie() const {
    return m_ukazanie;
}

int Ziven_danni::nextPositionOf(int side, int position) const {
    // Only sides 0 and 1 are indexed, so Danni(2) and Danni(3) answer -1 like any other side.
    if (side < 0 || side > 1) return -1;
    const auto& next = m_nextPosition[static_cast<std::size_t>(side)];
    if (position < 0 || static_cast<std::size_t>(position) >= next.size()) return -1;
    return next[static_cast<std::size_t>(position)];
}

int Ziven_danni::firstPositionOf(int side, const QString& text) const {
    if (side < 0 || side > 1) return -1;
    return m_firstPosition[static_cast<std::size_t>(side)].value(text, -1);
}
