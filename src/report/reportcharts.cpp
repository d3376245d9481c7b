#include "report/reportcharts.h"

#include <algorithm>

namespace {

// Too long for a chart's label: cut, with an ellipsis.
QString shortened(const QString& text, int longest) {
    return text.size() <= longest ? text : text.left(longest - 1) + u'…';
}

} // namespace

// Results in ten bands of ten points; 100 goes with 90.
void distributionChart(Page& page, const TestSummary& test) {
    const std::array<int, 10>& bands = test.bands;
    const int most = std::max(1, *std::max_element(bands.begin(), bands.end()));
    constexpr int barWidth = 50, gap = 8, height = 160, left = 40, top = 20;
    const int width = left + 10 * (barWidth + gap) + 10;
    QString svg = QStringLiteral("<svg class=\"distribution\" xmlns=\"http://www.w3.org/2000/svg\" "
                                 "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" role=\"img\" "
                                 "aria-label=\"Разпределение на %3 резултата\">")
                      .arg(width)
                      .arg(top + height + 40)
                      .arg(test.finished);
    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#333\"/>")
               .arg(left - 4)
               .arg(top + height)
               .arg(width - 6);
    for (int b = 0; b < 10; ++b) {
        const int count = bands[static_cast<std::size_t>(b)];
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
    svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">резултат, %</text>")
               .arg(left + 5 * (barWidth + gap))
               .arg(top + height + 34);
    svg += QLatin1String("</svg>");
    page += svg;
}

// One row a pair, the hardest first: the share of finished attempts that
// got it right, and the wrong partner chosen most often.
void pairsChart(Page& page, const TestSummary& test) {
    const QList<PairSummary>& pairs = test.pairs;
    const int finished = test.finished;
    if (pairs.isEmpty()) {
        page += QStringLiteral("<p class=\"note\">Няма завършени опити.</p>");
        return;
    }
    constexpr int labelWidth = 260, barWidth = 220, row = 22, top = 6;
    const int width = labelWidth + barWidth + 420;
    const int height = top + static_cast<int>(pairs.size()) * row + 6;
    page += QStringLiteral("<svg class=\"pairs\" xmlns=\"http://www.w3.org/2000/svg\" "
                           "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" role=\"img\" "
                           "aria-label=\"Верни отговори по двойки\">")
                .arg(width)
                .arg(height);
    int y = top;
    for (const PairSummary& pair : pairs) {
        const int w = pair.right * barWidth / std::max(1, finished);
        QString wrongText;
        if (pair.mostChosenWrongCount > 0)
            wrongText = QStringLiteral("; най-често грешно: „%1“ (%2)")
                            .arg(escaped(shortened(pair.mostChosenWrong, 40)),
                                 QString::number(pair.mostChosenWrongCount));
        page += QStringLiteral("<g class=\"pair\"><title>%1</title>").arg(escaped(pair.left));
        page += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>")
                    .arg(labelWidth - 6)
                    .arg(y + 15)
                    .arg(escaped(shortened(pair.left, 36)));
        page +=
            QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#e0e0e0\"/>"
                           "<rect class=\"right\" x=\"%1\" y=\"%2\" width=\"%5\" height=\"%4\" "
                           "fill=\"#2e7d32\"/>")
                .arg(labelWidth)
                .arg(y + 3)
                .arg(barWidth)
                .arg(row - 6)
                .arg(w);
        page += QStringLiteral("<text x=\"%1\" y=\"%2\">%3 от %4%5</text></g>")
                    .arg(labelWidth + barWidth + 6)
                    .arg(y + 15)
                    .arg(pair.right)
                    .arg(finished)
                    .arg(wrongText);
        y += row;
    }
    page += QStringLiteral("</svg>");
}
