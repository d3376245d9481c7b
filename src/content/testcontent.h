#pragma once

#include "core/itemlist.h"
#include "core/values.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <deque>
#include <memory>
#include <vector>

// The two sides of a matching test: the phrases on the left and the ones
// they are paired with on the right.
enum class Side { Left, Right };

// Everything one matching test consists of, as plain data. Tests and
// benchmarks fill one of these to make a content of their own.
struct TestContentData {
    QStringList left;  // left phrases, in Phrase-number order
    QStringList right; // right phrases, in Phrase-number order
    QStringList
        layout; // title, window width, left list's left and width, right list's left and width
    QStringList flags; // item 0 a label, item p the explanation flag of phrase p
    // lines[p]: extra explanation lines of phrase p; index 0 is unused, and
    // a phrase past the end has none.
    QList<QStringList> lines;
    QString instructions;
};

// What the test run reads of a test: its phrases, layout, explanation flags
// and lines and instructions, as read-only item lists.
class TestContent {
public:
    explicit TestContent(const TestContentData& data);
    TestContent(const TestContent&) = delete;
    TestContent& operator=(const TestContent&) = delete;

    // The phrases of one side, in Phrase-number order.
    const ItemList& phrases(Side side) const;
    const ItemList& leftPhrases() const { return phrases(Side::Left); }
    const ItemList& rightPhrases() const { return phrases(Side::Right); }
    // The title, then the window width and the left and right lists' left
    // edges and widths.
    const ItemList& layout() const { return m_layout; }
    // Item 0 a label, item p the explanation flag of phrase p.
    const ItemList& explanationFlags() const { return m_flags; }
    // The extra explanation lines of phrase p (from 1); an empty list for a
    // phrase that has none.
    const ItemList& explanationLines(int p) const;
    // The instructions shown at start-up.
    const QString& instructions() const { return m_instructions; }

    // The first position of `text` among the phrases of `side`, or -1: the
    // answer of a search from position 0 upward, in constant time.
    int firstPositionOf(Side side, const QString& text) const;
    // The next position after `position` on `side` that holds the same
    // text, or -1. Several questions may share one answer, and each keeps
    // its own copy of it.
    int nextPositionOf(Side side, int position) const;

private:
    std::array<ItemList, 2> m_phrases;
    ItemList m_layout;
    ItemList m_flags;
    std::deque<ItemList> m_lines; // m_lines[p - 1]; item lists are not movable
    ItemList m_empty;
    QString m_instructions;
    std::array<QHash<QString, int>, 2> m_firstPosition;
    std::array<std::vector<int>, 2> m_nextPosition;
};

// The built-in test, created on first use and never changed.
const TestContent& builtinContent();
// The data the built-in test is made of, for tests that vary it.
TestContentData builtinContentData();
// The web address that begins the built-in title.
QString publisherAddress();
