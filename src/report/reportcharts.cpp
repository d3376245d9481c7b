/*
 * Draws a test's two SVG charts into the page. One is a histogram of finished results in ten
 * bands; the other gives, per pair, a bar of how many finished attempts got it right. Both read
 * only the test's summary: bands, pairs, and the finished and attempt counts. Both write the note
 * from whyNoChart instead when no attempt finished. The pairs chart is split into several SVGs of
 * at most pairsPerChart rows, written piece by piece into the page.
 */
#include "report/reportcharts.h"

#include "report/reportwords.h"

#include <algorithm>

// For a test with no finished attempt: one wording when its single attempt is unfinished, another
// with the count when there are several.
QString whyNoChart(const TestSummary& test) {
    const qsizetype attempts = test.attempts.size();
    if (attempts == 1)
        return QStringLiteral("Няма завършен опит: единственият опит е незавършен (ученикът е "
                              "излязъл, без да натисне „Оцени“).");
    return QStringLiteral("Няма завършен опит: всичките %1 са незавършени (учениците са излезли, "
                          "без да натиснат „Оцени“).")
        .arg(counted(attempts, "опит", "опита"));
}

// Results in ten bands of ten points; 100 goes with 90.
void distributionChart(Page& page, const TestSummary& test) {
    if (test.finished == 0) {
        page += QStringLiteral("<p class=\"note empty\">") + escaped(whyNoChart(test)) +
                QStringLiteral("</p>");
        return;
    }
    const std::array<int, 10>& bands = test.bands;
    // The tallest band sets the scale and reaches the full height; at least 1 so the division
    // below never divides by zero.
    const int most = std::max(1, *std::max_element(bands.begin(), bands.end()));
    constexpr int barWidth = 50, gap = 8, height = 160, left = 40, top = 20;
    // 40 on the left for the axis, ten bars of 50 with gaps of 8, and 10 at the right: 630 wide.
    // The height adds 20 above and 40 below the 160 of the bars, 220 in all.
    const int width = left + 10 * (barWidth + gap) + 10;
    QString svg = QStringLiteral("<svg class=\"distribution\" xmlns=\"http://www.w3.org/2000/svg\" "
                                 "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" role=\"img\" "
                                 "aria-label=\"Разпределение на %3\">")
                      .arg(width)
                      .arg(top + height + 40)
                      .arg(counted(test.finished, "резултат", "резултата"));
    // The base line at y 180, from x 36 to 624.
    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#333\"/>")
               .arg(left - 4)
               .arg(top + height)
               .arg(width - 6);
    for (int b = 0; b < 10; ++b) {
        const int count = bands[static_cast<std::size_t>(b)];
        // Integer scaling, truncated: with a tallest band of 8, a band of 3 is 3 × 160 / 8 = 60
        // high, its top at 180 − 60 = 120.
        const int h = count * height / most;
        const int x = left + b * (barWidth + gap);
        svg += QStringLiteral("<rect class=\"band\" x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                              "fill=\"#2e7d32\"><title>%5–%6%: %7</title></rect>")
                   .arg(x)
                   .arg(top + height - h)
                   .arg(barWidth)
                   .arg(h)
                   .arg(b * 10)
                   .arg(b == 9 ? 100 : b * 10 + 9)
                   .arg(count);
        // The count sits 4 above the bar's top, zero included, so empty bands still show 0.
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>")
                   .arg(x + barWidth / 2)
                   .arg(top + height - h - 4)
                   .arg(count);
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3–%4</text>")
                   .arg(x + barWidth / 2)
                   .arg(top + height + 16)
                   .arg(b * 10)
                   .arg(b == 9 ? 100 : b * 10 + 9);
    }
    // Near the middle of the bars, at x = 40 + 5 × 58 = 330, below the band labels.
    svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">резултат, %</text>")
               .arg(left + 5 * (barWidth + gap))
               .arg(top + height + 34);
    svg += QLatin1String("</svg>");
    page += svg;
}

namespace {

// One piece of the pairs chart: two lines a pair, the phrases above, the
// bar and its figures below.
void pairsPiece(Page& page, const TestSummary& test, qsizetype from, qsizetype to) {
    // Each pair takes a row of 36: phrases with their baseline at 13, a bar 12 high from 18, and
    // the figures at 29. The height is 4 above and 4 below the rows, so 10 rows give 368.
    constexpr int width = 680, barWidth = 200, row = 36, top = 4;
    const int finished = test.finished;
    const int height = top + static_cast<int>(to - from) * row + 4;
    page += QStringLiteral("<svg class=\"pairs\" xmlns=\"http://www.w3.org/2000/svg\" "
                           "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" role=\"img\" "
                           "aria-label=\"Верни отговори по двойки\">")
                .arg(width)
                .arg(height);
    // Piece by piece straight into the page: a test may have thousands of
    // pairs.
    const QString barWidthText = QString::number(barWidth);
    const QString finishedText = QString::number(finished);
    int y = top;
    for (qsizetype i = from; i < to; ++i) {
        const PairSummary& pair = test.pairs[i];
        page += u"<g class=\"pair\"><title>";
        // The tooltip holds both phrases in full; the visible line below cuts each to 48 units.
        page += escaped(pair.left);
        page += u" — ";
        page += escaped(pair.belongs);
        page += u"</title><text x=\"0\" y=\"";
        page += QString::number(y + 13);
        page += u"\"><tspan class=\"left\">";
        page += escaped(shortened(pair.left, 48));
        page += u"</tspan> — <tspan class=\"partner\">";
        page += pair.belongs.isEmpty() ? QStringLiteral("(без двойка)")
                                       : escaped(shortened(pair.belongs, 48));
        page += u"</tspan></text>";
        const QString barY = QString::number(y + 18);
        page += u"<rect x=\"0\" y=\"";
        page += barY;
        page += u"\" width=\"";
        page += barWidthText;
        // A grey track the full 200 wide, then the green part drawn over it.
        page += u"\" height=\"12\" fill=\"#e0e0e0\"/><rect class=\"right\" x=\"0\" y=\"";
        page += barY;
        page += u"\" width=\"";
        // Right answers as a share of the finished attempts: 7 of 20 gives 7 × 200 / 20 = 70.
        page += QString::number(pair.right * barWidth / std::max(1, finished));
        page += u"\" height=\"12\" fill=\"#2e7d32\"/><text x=\"";
        page += QString::number(barWidth + 8);
        page += u"\" y=\"";
        page += QString::number(y + 29);
        page += u"\">";
        page += QString::number(pair.right);
        page += u" от ";
        page += finishedText;
        // Finished attempts without an answer to this pair, as a difference: 20 finished and 17
        // entered adds 3.
        if (pair.entered < finished) {
            page += u"; невъведена от ";
            page += QString::number(finished - pair.entered);
        }
        // The most chosen wrong partner only when some attempt chose a wrong one, cut to 36 units.
        if (pair.mostChosenWrongCount > 0) {
            page += u"; най-често грешно: „";
            page += escaped(shortened(pair.mostChosenWrong, 36));
            page += u"“ (";
            page += QString::number(pair.mostChosenWrongCount);
            page += u")";
        }
        page += u"</text></g>";
        y += row;
    }
    page += QStringLiteral("</svg>");
}

} // namespace

// A note instead of a chart in two cases: no finished attempt, or finished ones that left no pair
// in the summary.
void pairsChart(Page& page, const TestSummary& test) {
    if (test.finished == 0) {
        page += QStringLiteral("<p class=\"note empty\">") + escaped(whyNoChart(test)) +
                QStringLiteral("</p>");
        return;
    }
    if (test.pairs.isEmpty()) {
        page += QStringLiteral("<p class=\"note empty\">Няма двойки: завършените опити са без "
                               "нито един въведен отговор.</p>");
        return;
    }
    // Pieces of at most pairsPerChart rows, the last taking what is left. With a piece size of
    // 100, 250 pairs give rows 0–100, 100–200 and 200–250.
    for (qsizetype from = 0; from < test.pairs.size(); from += pairsPerChart)
        pairsPiece(page, test, from, std::min(from + pairsPerChart, test.pairs.size()));
}
