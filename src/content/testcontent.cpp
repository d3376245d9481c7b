/*
 * Turns plain test data into the read-only content a run reads. The phrases go into one item list
 * per side and the other fields are copied. Each side is then indexed once, so that finding where
 * a text first stands, and where it stands next, needs no search. Positions are those of the item
 * lists after adding.
 */
#include "content/testcontent.h"

namespace {

std::size_t indexOf(Side side) {
    return side == Side::Left ? 0 : 1;
}

} // namespace

TestContent::TestContent(const TestContentData& data) {
    m_phrases[indexOf(Side::Left)].addMany(data.left);
    m_phrases[indexOf(Side::Right)].addMany(data.right);
    m_title = data.title;
    // Content given no layout gets an all-zero WindowLayout.
    m_layout = data.layout.value_or(WindowLayout{});
    m_explanations = data.explanations;
    m_instructions = data.instructions;
    for (std::size_t side = 0; side < m_phrases.size(); ++side) {
        const auto& items = m_phrases[side].items();
        auto& index = m_firstPosition[side];
        auto& next = m_nextPosition[side];
        index.reserve(static_cast<qsizetype>(items.size()));
        next.assign(items.size(), -1);
        // Walking backwards, the position a text held so far is the next one
        // after this; the first position of a text is the one that stays.
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
            // For A, B, A: position 2 enters A, then position 0 finds it, so next[0] = 2 and A's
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

const ItemList& TestContent::phrases(Side side) const {
    return m_phrases[indexOf(side)];
}

const PhraseExplanation& TestContent::explanation(int p) const {
    // Phrase numbers start at 1; 0, negatives and numbers past the end get m_none, with shown
    // false and no lines.
    if (p < 1 || p > m_explanations.size()) return m_none;
    return m_explanations[p - 1];
}

int TestContent::nextPositionOf(Side side, int position) const {
    const auto& next = m_nextPosition[indexOf(side)];
    if (position < 0 || static_cast<std::size_t>(position) >= next.size()) return -1;
    return next[static_cast<std::size_t>(position)];
}

int TestContent::firstPositionOf(Side side, const QString& text) const {
    return m_firstPosition[indexOf(side)].value(text, -1);
}
