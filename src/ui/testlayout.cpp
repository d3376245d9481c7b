#include "ui/testlayout.h"

#include "core/controls.h"
#include "ui/units.h"

#include <QFontMetrics>

#include <algorithm>
#include <numeric>

namespace {

// The built-in layout: both lists between 120 and 10935 twips, 105 apart,
// the window 195 twips wider than the right list's edge plus its frame.
constexpr int listsLeft = 120;
constexpr int listsGap = 105;
constexpr int builtinListsRight = 10935;
constexpr int rightMargin = 195 + 120;
constexpr int narrowestList = 1500;
// Frame, item margins and a vertical scroll bar, in pixels.
constexpr int listPadding = 30;
// Only the longest texts by characters are measured: a phrase of many fewer
// characters cannot be the widest, and measuring tens of thousands costs.
constexpr qsizetype measuredTexts = 64;

int neededWidth(const QStringList& texts, const QFontMetrics& metrics) {
    std::vector<qsizetype> order(static_cast<std::size_t>(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    const auto count = std::min<qsizetype>(measuredTexts, texts.size());
    std::partial_sort(
        order.begin(), order.begin() + count, order.end(),
        [&texts](qsizetype a, qsizetype b) { return texts[a].size() > texts[b].size(); });
    int widest = 0;
    for (qsizetype i = 0; i < count; ++i)
        widest =
            std::max(widest, metrics.horizontalAdvance(texts[order[static_cast<std::size_t>(i)]]));
    return std::max(narrowestList, (widest + listPadding) * TwipsPerPixel);
}

} // namespace

QList<int> fittedLayout(const QStringList& left, const QStringList& right, int maxWindowWidth) {
    // The lists show their phrases in the font every control starts with.
    const QFontMetrics metrics(toQFont(Font{}));
    int leftWidth = neededWidth(left, metrics);
    int rightWidth = neededWidth(right, metrics);

    const int builtinRoom = builtinListsRight - listsLeft - listsGap;
    const int maxRoom = std::max(builtinRoom, maxWindowWidth - listsLeft - listsGap - rightMargin);
    const int needed = leftWidth + rightWidth;
    if (needed <= builtinRoom) {
        // Room to spare: the right list, where answers tend to be long, takes it.
        rightWidth = builtinRoom - leftWidth;
    } else if (needed > maxRoom) {
        leftWidth = static_cast<int>(static_cast<long long>(maxRoom) * leftWidth / needed);
        rightWidth = maxRoom - leftWidth;
    }
    const int rightLeft = listsLeft + leftWidth + listsGap;
    const int windowWidth =
        std::max(rightLeft + rightWidth + rightMargin, builtinListsRight + rightMargin);
    return {windowWidth, listsLeft, leftWidth, rightLeft, rightWidth};
}
