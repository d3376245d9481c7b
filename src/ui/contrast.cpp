/*
 * Measures colour contrast with the accessibility formulas and derives two colours from it.
 * relativeLuminance feeds contrastRatio, and blackOrWhite uses the ratio to pick whichever extreme
 * stands out more. disabledText fades a starting colour toward the background with mix, and uses
 * contrastRatio to stop while enough contrast is still kept.
 */
#include "ui/contrast.h"

#include <cmath>

namespace {

// Turns a 0–255 channel into linear light. At or below 0.04045 the curve is a straight line; above
// it, a 2.4 power. For example, 0 gives 0 and 255 gives 1.
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// share 0 gives `from`, 1 gives `to`, and each channel is rounded. For example, from 0 to 255 at
// share 0.5 gives 127.5, which rounds to 128.
QColor mix(const QColor& from, const QColor& to, double share) {
    const auto blend = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return QColor(blend(from.red(), to.red()), blend(from.green(), to.green()),
                  blend(from.blue(), to.blue()));
}

} // namespace

double relativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Brighter over darker, each plus 0.05, so the order of the arguments does not matter. White
    // against black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor blackOrWhite(const QColor& background) {
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // On a tie black is chosen.
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

QColor disabledText(const QColor& text, const QColor& background) {
    const QColor start = contrastRatio(text, background) >= DisabledTextContrast
                             ? text.toRgb()
                             : blackOrWhite(background);
    // Contrast falls steadily as the text moves toward the background, so
    // the furthest step that still keeps enough of it is found by halving.
    double kept = 0.0;
    double lost = 1.0;
    // Twelve halvings narrow the boundary to 1/4096 of the way. `kept` only ever takes a share
    // that passed the test, or stays at 0, which is `start` itself.
    for (int step = 0; step < 12; ++step) {
        const double share = (kept + lost) / 2;
        if (contrastRatio(mix(start, background, share), background) >= DisabledTextContrast)
            kept = share;
        else
            lost = share;
    }
    return mix(start, background, kept);
}
