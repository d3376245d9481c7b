#include "core/itemlist.h"

#include <algorithm>
#include <numeric>

QString ItemList::item(int position) const {
    if (position < 0 || position >= static_cast<int>(m_items.size())) return {};
    return m_items[static_cast<std::size_t>(position)];
}

QStringList ItemList::toStringList() const {
    QStringList list;
    list.reserve(static_cast<qsizetype>(m_items.size()));
    for (const QString& text : m_items)
        list.append(text);
    return list;
}

bool ItemList::lessThan(const QString& a, const QString& b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    if (folded != 0) return folded < 0;
    return a.compare(b, Qt::CaseSensitive) < 0;
}

namespace {

bool isAscii(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// How many UTF-16 units every text begins with alike.
qsizetype commonPrefixLength(const std::vector<QString>& texts) {
    if (texts.empty()) return 0;
    const QString& first = texts.front();
    qsizetype common = first.size();
    for (const QString& text : texts) {
        qsizetype same = 0;
        const qsizetype most = std::min(common, text.size());
        while (same < most && text[same] == first[same])
            ++same;
        common = same;
    }
    return common;
}

// Four UTF-16 units from `from` on as one number that orders as the units
// do; a text that ends sooner is padded with zeros, which ties it with the
// texts it is a beginning of, and the full comparison settles those.
quint64 unitsKey(const QString& text, qsizetype from) {
    quint64 key = 0;
    for (qsizetype i = from; i < from + 4; ++i)
        key = (key << 16) | (i < text.size() ? text[i].unicode() : 0u);
    return key;
}

} // namespace

// The texts in the order of ItemList::lessThan, stable. Comparing letter
// case ignored is slow, so the texts are sorted by their case-folded form,
// made once each, with the four units after whatever all of them begin
// with packed into a number that settles most comparisons. For texts in
// ASCII that order is lessThan's; a pass over the neighbours with any other
// letter confirms it for them, and where some character folds differently
// the texts are sorted again the slow way.
std::vector<QString> ItemList::sortedTexts(const QStringList& texts, std::size_t count) {
    std::vector<QString> folded;
    folded.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        folded.push_back(texts[static_cast<qsizetype>(i)].toCaseFolded());
    const qsizetype common = commonPrefixLength(folded);
    struct Keyed {
        quint64 key;
        std::size_t at;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        keyed.push_back({unitsKey(folded[i], common), i});
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        if (a.key != b.key) return a.key < b.key;
        const int byFolded = QString::compare(folded[a.at], folded[b.at], Qt::CaseSensitive);
        if (byFolded != 0) return byFolded < 0;
        return QString::compare(texts[static_cast<qsizetype>(a.at)],
                                texts[static_cast<qsizetype>(b.at)], Qt::CaseSensitive) < 0;
    });
    std::vector<QString> sorted;
    sorted.reserve(count);
    std::vector<bool> ascii;
    ascii.reserve(count);
    for (const Keyed& entry : keyed) {
        sorted.push_back(texts[static_cast<qsizetype>(entry.at)]);
        ascii.push_back(isAscii(sorted.back()));
    }
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (ascii[i] && ascii[i - 1]) continue;
        if (lessThan(sorted[i], sorted[i - 1])) {
            std::vector<QString> slow(texts.begin(), texts.begin() + static_cast<qsizetype>(count));
            std::stable_sort(slow.begin(), slow.end(), &ItemList::lessThan);
            return slow;
        }
    }
    return sorted;
}

int ItemList::insertionPoint(const QString& text) const {
    if (m_sorting == Sorting::Unsorted) return static_cast<int>(m_items.size());
    // After any equal texts, as a list adding one by one would place it.
    const auto it = std::upper_bound(m_items.begin(), m_items.end(), text, &ItemList::lessThan);
    return static_cast<int>(it - m_items.begin());
}

int ItemList::add(const QString& text) {
    if (static_cast<int>(m_items.size()) >= MaxCount) return -1;
    const int at = insertionPoint(text);
    if (m_observer) m_observer->aboutToInsert(at, at);
    m_items.insert(m_items.begin() + at, text);
    if (m_selected >= at) ++m_selected;
    if (m_observer) m_observer->inserted(at, at);
    return at;
}

void ItemList::addMany(const QStringList& texts) {
    const std::size_t room = static_cast<std::size_t>(MaxCount) - m_items.size();
    const std::size_t taken = std::min(room, static_cast<std::size_t>(texts.size()));
    if (taken == 0) return;
    if (m_sorting == Sorting::Unsorted) {
        const int first = static_cast<int>(m_items.size());
        const int last = first + static_cast<int>(taken) - 1;
        if (m_observer) m_observer->aboutToInsert(first, last);
        m_items.insert(m_items.end(), texts.begin(), texts.begin() + static_cast<qsizetype>(taken));
        if (m_observer) m_observer->inserted(first, last);
        return;
    }
    // Merge: old items keep their order, each new text goes after its equals,
    // and equal new texts keep the order they came in - the result of adding
    // them one at a time. The selected item is followed by its old index.
    std::vector<QString> added = sortedTexts(texts, taken);
    std::vector<QString> merged;
    merged.reserve(m_items.size() + added.size());
    const int oldSelected = m_selected;
    int newSelected = -1;
    std::size_t a = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        while (a < added.size() && lessThan(added[a], m_items[i]))
            merged.push_back(std::move(added[a++]));
        if (static_cast<int>(i) == oldSelected) newSelected = static_cast<int>(merged.size());
        merged.push_back(std::move(m_items[i]));
    }
    while (a < added.size())
        merged.push_back(std::move(added[a++]));
    if (m_observer) m_observer->aboutToReset();
    m_items = std::move(merged);
    m_selected = static_cast<Position>(newSelected);
    if (m_observer) m_observer->reset();
}

void ItemList::removeAt(int position) {
    if (position < 0 || position >= static_cast<int>(m_items.size())) return;
    if (m_observer) m_observer->aboutToRemove(position, position);
    m_items.erase(m_items.begin() + position);
    if (m_selected == position)
        m_selected = -1;
    else if (m_selected > position)
        --m_selected;
    if (m_observer) m_observer->removed(position, position);
}

void ItemList::setItem(int position, const QString& text) {
    if (position < 0 || position >= static_cast<int>(m_items.size())) return;
    if (m_items[static_cast<std::size_t>(position)] == text) return;
    m_items[static_cast<std::size_t>(position)] = text;
    if (m_observer) m_observer->changed(position);
}

void ItemList::clear() {
    if (m_items.empty() && m_selected == -1) return;
    if (m_observer) m_observer->aboutToReset();
    m_items.clear();
    m_selected = -1;
    if (m_observer) m_observer->reset();
}

void ItemList::setSelected(int position) {
    if (position < -1 || position >= static_cast<int>(m_items.size())) return;
    if (position == m_selected) return;
    m_selected = static_cast<Position>(position);
    if (m_observer) m_observer->selectionChanged(position);
    if (m_onClick) m_onClick();
}

void ItemList::click(int position) {
    if (position < 0 || position >= static_cast<int>(m_items.size())) return;
    if (position != m_selected) {
        m_selected = static_cast<Position>(position);
        if (m_observer) m_observer->selectionChanged(position);
    }
    if (m_onClick) m_onClick();
}
