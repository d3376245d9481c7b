#include "ui/contrast.h"
#include "ui/screenplacement.h"

#include <gtest/gtest.h>

TEST(Contrast, LuminanceAndRatioAsTheGuidelinesDefineThem) {
    EXPECT_DOUBLE_EQ(relativeLuminance(Qt::black), 0.0);
    EXPECT_DOUBLE_EQ(relativeLuminance(Qt::white), 1.0);
    EXPECT_NEAR(relativeLuminance(QColor(128, 128, 128)), 0.2159, 1e-4);
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::white, Qt::black), 21.0);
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
        EXPECT_GE(contrastRatio(blackOrWhite(background), background), 4.5);
    }
}

TEST(Contrast, ADisabledCaptionIsFadedButKeepsItsContrast) {
    const QColor captions[] = {Qt::black, Qt::white, QColor(8, 0, 0), QColor(128, 128, 128)};
    for (const QColor& background : backgrounds) {
        for (const QColor& caption : captions) {
            SCOPED_TRACE(background.name().toStdString() + " " + caption.name().toStdString());
            const QColor disabled = disabledText(caption, background);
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

TEST(ScreenPlacement, CentredWhereItFitsOtherwiseFromTheTopLeftOfTheFreeArea) {
    struct Case {
        const char* name;
        QSize frame;
        QRect available;
        QPoint expected;
    };
    const Case cases[] = {
        {"fits", {750, 490}, {0, 0, 1366, 768}, {308, 139}},
        {"fits below a panel", {750, 490}, {0, 27, 1366, 741}, {308, 153}},
        // 1366 x 768 at a scale factor of 2 is 683 x 384 logical pixels.
        {"larger than the screen", {750, 490}, {0, 0, 683, 384}, {0, 0}},
        {"larger, beside a panel", {750, 490}, {48, 27, 635, 357}, {48, 27}},
        {"wider only", {750, 300}, {0, 0, 683, 768}, {0, 234}},
        {"taller only", {600, 490}, {0, 0, 1366, 384}, {383, 0}},
        {"on a second screen", {750, 490}, {1366, 0, 683, 384}, {1366, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placedOnScreen(c.frame, c.available), c.expected);
    }
}
