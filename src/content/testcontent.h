#pragma once

#include "core/itemlist.h"
#include "core/values.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The two sides of a matching test: the phrases on the left and the ones
// they are paired with on the right.
enum class Side { Left, Right };

// Where the main window and its two phrase lists stand, in twips.
struct WindowLayout {
    int windowWidth = 0; // the outer width
    int leftListLeft = 0;
    int leftListWidth = 0;
    int rightListLeft = 0;
    int rightListWidth = 0;
    friend bool operator==(const WindowLayout&, const WindowLayout&) = default;
};

// What explaining a phrase adds below the line that names its partner.
struct PhraseExplanation {
    bool shown = false; // the lines are shown only when this is set
    QStringList lines;
    friend bool operator==(const PhraseExplanation&, const PhraseExplanation&) = default;
};

// Everything one matching test consists of, as plain data. Tests and
// benchmarks fill one of these to make a content of their own.
struct TestContentData {
    QString title;
    // None: the window is fitted to the phrases before the run starts.
    std::optional<WindowLayout> layout;
    QStringList left;  // left phrases, in Phrase-number order
    QStringList right; // right phrases, in Phrase-number order
    // explanations[p - 1]: phrase p's; a phrase past the end has none.
    QList<PhraseExplanation> explanations;
    QString instructions; // lines end in "\n"
};

// What the test run reads of a test: its phrases as read-only item lists,
// and its title, layout, explanations and instructions.
class TestContent {
public:
    explicit TestContent(const TestContentData& data);
    TestContent(const TestContent&) = delete;
    TestContent& operator=(const TestContent&) = delete;

    // The phrases of one side, in Phrase-number order.
    const ItemList& phrases(Side side) const;
    const ItemList& leftPhrases() const { return phrases(Side::Left); }
    const ItemList& rightPhrases() const { return phrases(Side::Right); }
    const QString& title() const { return m_title; }
    // All zero for a content that was given none.
    const WindowLayout& layout() const { return m_layout; }
    // The explanation of phrase p (from 1); none shown for a phrase that has
    // none.
    const PhraseExplanation& explanation(int p) const;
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
    QString m_title;
    WindowLayout m_layout;
    QList<PhraseExplanation> m_explanations;
    PhraseExplanation m_none;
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
