/*
 * Checks the colour helpers: relative luminance and contrast ratio against known values, that
 * blackOrWhite gives a caption of at least 4.5:1 on each listed background, and that disabledText
 * fades a caption while keeping at least DisabledTextContrast against its background.
 */
#include "ui/contrast.h"

#include <gtest/gtest.h>

TEST(Contrast, LuminanceAndRatioAsTheGuidelinesDefineThem) {
    EXPECT_DOUBLE_EQ(relativeLuminance(Qt::black), 0.0);
    EXPECT_DOUBLE_EQ(relativeLuminance(Qt::white), 1.0);
    // A channel of 128 linearises to ((128/255 + 0.055) / 1.055)^2.4 ≈ 0.2159, and equal channels
    // give that luminance unchanged.
    EXPECT_NEAR(relativeLuminance(QColor(128, 128, 128)), 0.2159, 1e-4);
    // The ratio is (lighter + 0.05) / (darker + 0.05) whatever the argument order, so (1 + 0.05) /
    // (0 + 0.05) = 21 both ways.
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::white, Qt::black), 21.0);
    // Grey 118 on white lands just above 4.5, the bar the blackOrWhite test uses.
    EXPECT_NEAR(contrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
}

// Backgrounds: the extremes, mid grey, the buttons' colours, saturated ones.
const QColor backgrounds[] = {
    Qt::white,
    Qt::black,
    QColor(128, 128, 128),
    QColor(119, 119, 119),
    QColor(255, 128, 0),
    QColor(255, 255, 128),
    QColor(192, 192, 255),
    QColor(0, 192, 0),
    QColor(0, 128, 0),
    Qt::red,
    Qt::green,
    Qt::blue,
    Qt::yellow,
    Qt::magenta,
    Qt::cyan,
    QColor(128, 0, 0),
};

TEST(Contrast, BlackOrWhiteAlwaysStandsOut) {
    for (const QColor& background : backgrounds) {
        SCOPED_TRACE(background.name().toStdString());
        // blackOrWhite must reach at least 4.5:1 on each of the 16 backgrounds, including both
        // extremes and the mid greys.
        EXPECT_GE(contrastRatio(blackOrWhite(background), background), 4.5);
    }
}

TEST(Contrast, ADisabledCaptionIsFadedButKeepsItsContrast) {
    const QColor captions[] = {Qt::black, Qt::white, QColor(8, 0, 0), QColor(128, 128, 128)};
    for (const QColor& background : backgrounds) {
        for (const QColor& caption : captions) {
            SCOPED_TRACE(background.name().toStdString() + " " + caption.name().toStdString());
            const QColor disabled = disabledText(caption, background);
            // The floor must hold for all 64 pairs of the 16 backgrounds and 4 captions, including
            // captions whose enabled contrast is already below it.
            EXPECT_GE(contrastRatio(disabled, background), DisabledTextContrast);
            const double enabled = contrastRatio(caption, background);
            // Faded where there is room to fade; never the enabled colour
            // when that is too faint to read.
            if (enabled > DisabledTextContrast + 1.0) {
                EXPECT_LT(contrastRatio(disabled, background), enabled - 0.5);
            }
            if (enabled < DisabledTextContrast) {
                EXPECT_NE(disabled, caption);
            }
        }
    }
}
