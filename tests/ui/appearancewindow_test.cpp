/*
 * Opens the appearance window from a shown main window and checks it through its widgets, which
 * are found by object name. The tests compare its layout against a stored snapshot. They check
 * that a slider move updates the record, the window's own colours and the colour label at once
 * while the main window waits. They check that the menu's "Запис" applies the record to the main
 * window's lists and labels. They also check that closing, Escape or "Отказ" leave the main window
 * untouched but keep the mix in the record for the next opening. Each test builds its own
 * ShownMainWindow.
 */
#include "appearance/appearancerecord.h"
#include "appearance/appearancewindowmodel.h"
#include "ui/appearancewindow.h"

#include "fixtures/uidriver.h"
#include "snapshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using ui::child;
using ui::ShownMainWindow;

namespace {

// Reads whichever palette role the widget paints its background with, so the same helper serves
// the window's central widget and the colour swatch.
QColor background(const QWidget* widget) {
    return widget->palette().color(widget->backgroundRole());
}

// Sliders are named by index, for example "sliders(1)" for the second one.
QSlider* slider(const AppearanceWindow& window, int index) {
    return child<QSlider>(window, QStringLiteral("sliders(%1)").arg(index));
}

// The main window's colour as its client area's Window role holds it; saving changes it and
// cancelling must leave it.
QColor mainBackground(const ShownMainWindow& main) {
    return main.window->clientArea()->palette().color(QPalette::Window);
}

} // namespace

TEST(AppearanceWindow, OpensWithTheTableOfControls) {
    ShownMainWindow main;
    AppearanceWindow* window = main.openAppearance();
    ASSERT_NE(window, nullptr);
    const char* const names[] = {"colourSwatch",     "colourLabel",      "sliderLetters(0)",
                                 "sliderLetters(1)", "sliders(0)",       "sliderValues(1)",
                                 "sliderValues(2)",  "targetOptions(0)", "targetOptions(1)",
                                 "targetOptions(3)", "targetNames(3)",   "sizeLabel",
                                 "fontNameList",     "fontSizeList",     "fontSample"};
    // The snapshot holds one line for the window and then one per listed control, in the order of
    // names, so changing that order changes what is compared.
    QStringList lines{ui::windowLine(*window, *window->centralWidget())};
    for (const char* name : names)
        lines.append(ui::controlLine(*child<QWidget>(*window, QLatin1String(name))));
    EXPECT_TRUE(ui::matchesSnapshot(QStringLiteral("appearancewindow"), lines));

    // What a line of the snapshot does not say.
    for (const char* name : names) {
        // findChild returns null for controls that are not line edits, so only the line edits
        // among the names get their centring checked.
        if (const auto* edit = window->findChild<QLineEdit*>(QLatin1String(name))) {
            EXPECT_EQ(edit->alignment(), Qt::AlignCenter) << name;
        }
    }
    auto* sizes = child<ItemListView>(*window, QStringLiteral("fontSizeList"));
    EXPECT_EQ(sizes->currentIndex().data().toString(), QStringLiteral("12"));
    EXPECT_TRUE(child<QRadioButton>(*window, QStringLiteral("targetOptions(0)"))->isChecked());
    // Target 0's components, set without telling the mixer.
    EXPECT_EQ(slider(*window, 0)->value(), 128);
    EXPECT_EQ(slider(*window, 1)->value(), 0);
}

TEST(AppearanceWindow, AMovedSliderMixesTheWindowsColour) {
    ShownMainWindow main;
    AppearanceWindow* window = main.openAppearance();
    ASSERT_NE(window, nullptr);
    QSlider* green = slider(*window, 1);
    green->setFocus();
    QTest::keyClick(green, Qt::Key_End);
    // Key_End drives the slider to its maximum of 255, and the change lands at once in the model's
    // appearance record, at the position of the form colour's green component.
    EXPECT_EQ(main.model().appearanceRecord.item(AppearanceRecord::componentPosition(
                  AppearanceRecord::FormColour, AppearanceRecord::Green)),
              QStringLiteral("255"));
    EXPECT_EQ(child<QLabel>(*window, QStringLiteral("sliderValues(1)"))->text(),
              QStringLiteral("255"));
    EXPECT_EQ(background(window->centralWidget()), QColor(128, 255, 0));
    EXPECT_EQ(background(child<QWidget>(*window, QStringLiteral("colourSwatch"))),
              QColor(128, 255, 0));
    // The label shows the mix as one number: 128 for red plus 255 × 256 for green gives 128 +
    // 65280 = 65408, which is FF80 in hex.
    EXPECT_EQ(child<QLabel>(*window, QStringLiteral("colourLabel"))->text(),
              QStringLiteral("Цвят в 10/16-тичен код = 65408 /HFF80"));
    // The main window waits for "Запис".
    EXPECT_EQ(mainBackground(main), QColor(0, 128, 0));

    QTest::mouseClick(child<QRadioButton>(*window, QStringLiteral("targetOptions(1)")),
                      Qt::LeftButton);
    // Choosing target 1 loads that target's components into the sliders. The first slider reads
    // 255, and the label gives 255 + 255 × 256 + 255 × 65536 = 16777215, which is FFFFFF in hex.
    EXPECT_EQ(slider(*window, 0)->value(), 255);
    EXPECT_EQ(child<QLabel>(*window, QStringLiteral("colourLabel"))->text(),
              QStringLiteral("Цвят в 10/16-тичен код = 16777215 /HFFFFFF"));
}

TEST(AppearanceWindow, SaveOnTheMenuBarAppliesTheRecordToTheMainWindow) {
    ShownMainWindow main;
    AppearanceWindow* window = main.openAppearance();
    ASSERT_NE(window, nullptr);
    auto* sizes = child<ItemListView>(*window, QStringLiteral("fontSizeList"));
    // indexOf finds the row whose text is "14"; clicking it must resize the sample line edit's
    // font to 14 points.
    ui::clickRow(sizes, static_cast<int>(ui::rows(sizes).indexOf(QStringLiteral("14"))));
    EXPECT_EQ(child<QLineEdit>(*window, QStringLiteral("fontSample"))->font().pointSizeF(), 14.0);

    ui::clickMenu(*window, QStringLiteral("Запис"));
    EXPECT_EQ(main.window->appearanceWindow(), nullptr);
    EXPECT_EQ(mainBackground(main), QColor(128, 0, 0));
    // Each target names the palette roles that carry its background and text. The lists and the
    // text box paint on Base and Text, and the counter label on Window and WindowText. The counter
    // label is expected at 12 points, while the others take the chosen 14.
    const struct {
        const char* name;
        QPalette::ColorRole background;
        QPalette::ColorRole text;
        double points;
    } targets[] = {
        {"leftList", QPalette::Base, QPalette::Text, 14},
        {"answerList", QPalette::Base, QPalette::Text, 14},
        {"instructionsBox", QPalette::Base, QPalette::Text, 14},
        {"counterLabel", QPalette::Window, QPalette::WindowText, 12},
    };
    for (const auto& t : targets) {
        SCOPED_TRACE(t.name);
        const auto* widget = child<QWidget>(*main.window, QLatin1String(t.name));
        EXPECT_EQ(widget->palette().color(t.background), QColor(255, 255, 255));
        EXPECT_EQ(widget->palette().color(t.text), QColor(8, 0, 0));
        EXPECT_EQ(widget->font().pointSizeF(), t.points);
    }
    // The buttons keep their colours.
    EXPECT_EQ(main.button(MainButton::Record)->palette().color(QPalette::Button),
              QColor(255, 128, 0));
}

TEST(AppearanceWindow, ClosingOrEscapeActsAsCancel) {
    ShownMainWindow main;
    // Runs the same cancel check twice, once by Escape on the focused slider and once by closing
    // the window, on one main window, so the second pass starts from what the first left in the
    // record.
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "close button");
        AppearanceWindow* window = main.openAppearance();
        ASSERT_NE(window, nullptr);
        QSlider* red = slider(*window, 0);
        red->setFocus();
        QTest::keyClick(red, Qt::Key_PageUp);
        const int mixed = red->value();
        EXPECT_GT(mixed, 0);
        if (byEscape)
            QTest::keyClick(red, Qt::Key_Escape);
        else
            window->close();
        // Both the main window and its model must have dropped the window, and the main background
        // must still be the start-up (0, 128, 0).
        EXPECT_EQ(main.window->appearanceWindow(), nullptr);
        EXPECT_EQ(main.model().appearanceWindow(), nullptr);
        EXPECT_EQ(mainBackground(main), QColor(0, 128, 0));
        // Runs pending deferred deletions so the closed window object is gone before the next
        // openAppearance call makes a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The record kept the mix; the next opening shows it.
        AppearanceWindow* again = main.openAppearance();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(slider(*again, 0)->value(), mixed);
        ui::clickMenu(*again, QStringLiteral("Отказ"));
        EXPECT_EQ(main.window->appearanceWindow(), nullptr);
    }
}
