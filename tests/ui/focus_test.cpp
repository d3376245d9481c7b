// What the pupil sees of the keyboard focus and of disabled buttons,
// measured from the pixels drawn, under colour schemes the appearance window
// can make.

#include "appearance/appearancewindowmodel.h"
#include "ui/appearancewindow.h"
#include "ui/contrast.h"
#include "ui/focusring.h"

#include "fixtures/uidriver.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using ui::child;
using ui::ShownMainWindow;

namespace {

// The colours "Запис" applies: form, text background, text. Empty: the
// window's own colours at start-up.
struct Scheme {
    const char* name;
    // When form is empty, apply ignores the other two fields. When it is set, apply dereferences
    // all three, so a set form needs textBackground and text set as well.
    std::optional<Colour> form;
    std::optional<Colour> textBackground;
    std::optional<Colour> text;
};

constexpr Colour white = 16777215;
constexpr Colour grey = 8421504; // 128, 128, 128
// The first FocusRing test applies each scheme to a fresh main window.
const Scheme schemes[] = {
    {"start-up", std::nullopt, std::nullopt, std::nullopt},
    {"built-in appearance", 128, white, 8},
    {"all white", white, white, 0},
    {"all black", 0, 0, white},
    {"all mid grey", grey, grey, grey},
    {"black form, white text boxes", 0, white, 0},
    {"white form, black text boxes", white, 0, white},
    {"red, blue and yellow", 255, 16711680, 65535},
    {"green, magenta and cyan", 65280, 16711935, 16776960},
};

// Sets the form colour on the model, then the same text background and text colour on the three
// lists, the instructions box and the counter label. The test refreshes the window afterwards to
// bring them onto the widgets.
void apply(TestRun& model, const Scheme& scheme) {
    if (!scheme.form) return;
    model.setBackground(*scheme.form);
    for (Control* control :
         std::initializer_list<Control*>{&model.leftList, &model.rightList, &model.answerList,
                                         &model.instructionsBox, &model.counterLabel}) {
        control->setBackground(*scheme.textBackground);
        control->setForeground(*scheme.text);
    }
}

QImage grabWindow(QWidget& window) {
    // Processing events first lets pending repaints and focus changes land before the grab, so the
    // picture shows the current state.
    QApplication::processEvents();
    return window.grab().toImage();
}

// The colour at a logical point of `control`, in the window's picture.
QColor pixel(const QImage& image, const QWidget& control, QPoint point) {
    // Maps the control's logical point into window coordinates, then scales it by the image's
    // device pixel ratio. At ratio 2, the logical point (10, 5) is read at pixel (20, 10).
    const double ratio = image.devicePixelRatio();
    const QPoint at = control.mapTo(control.window(), point);
    return image.pixelColor(
        QPoint(static_cast<int>(at.x() * ratio), static_cast<int>(at.y() * ratio)));
}

// The ring around a focused control, where it crosses the middle of each
// edge: its outer band, FocusRingBand pixels just outside the control, stands
// out at least 3:1 from what is there without the focus and from what lies
// beyond it; its inner band, just inside the left edge, stands out from the
// control's face next to it.
void expectRing(QWidget& control, const QImage& unfocused, const QImage& focused,
                bool plainInside) {
    const QRect r = control.rect();
    struct Edge {
        const char* name;
        QPoint at;
        QPoint outward;
    };
    // Each edge starts on the control's outermost row or column, at the middle of that side, and
    // carries the direction that leads out of the control.
    const Edge edges[] = {{"left", {r.left(), r.center().y()}, {-1, 0}},
                          {"right", {r.right(), r.center().y()}, {1, 0}},
                          {"top", {r.center().x(), r.top()}, {0, -1}},
                          {"bottom", {r.center().x(), r.bottom()}, {0, 1}}};
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.name);
        // beyond is the first pixel past the outer band. With a band of 2, the ring is sampled at
        // steps 1 and 2 and beyond at step 3.
        const QPoint beyond = edge.at + edge.outward * (FocusRingBand + 1);
        for (int step = 1; step <= FocusRingBand; ++step) {
            const QPoint at = edge.at + edge.outward * step;
            const QColor ring = pixel(focused, control, at);
            // Each ring pixel must differ 3:1 from the same spot in the unfocused picture, so the
            // ring is noticed, and from what lies past it, so it does not blend into its
            // surroundings.
            EXPECT_GE(contrastRatio(ring, pixel(unfocused, control, at)), 3.0) << step;
            EXPECT_GE(contrastRatio(ring, pixel(focused, control, beyond)), 3.0) << step;
        }
    }
    // The caller passes false for names ending in PictureBox, so those controls skip the inner
    // band check.
    if (!plainInside) return;
    const QPoint left = edges[0].at;
    // The face is sampled one pixel past the inner band, at the left edge plus FocusRingBand + 1.
    // Each inner pixel, from step 0 up to the band, must stand out 3:1 from it.
    const QColor face = pixel(focused, control, left + QPoint(FocusRingBand + 1, 0));
    for (int step = 0; step < FocusRingBand; ++step)
        EXPECT_GE(contrastRatio(pixel(focused, control, left + QPoint(step, 0)), face), 3.0)
            << "inner band " << step;
}

void expectEveryControlRinged(QWidget& window, const QStringList& names) {
    window.activateWindow();
    // hasFocus below is false while the window is inactive, so activation has to succeed first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        auto* control = child<QWidget>(window, name);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible() && control->isEnabled());
        // Focus is given as the Tab key would give it. Pictures of the same window with and
        // without focus are then compared pixel by pixel in expectRing.
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus());
        const QImage focused = grabWindow(window);
        control->clearFocus();
        const QImage unfocused = grabWindow(window);
        expectRing(*control, unfocused, focused,
                   !name.endsWith(QLatin1String("PictureBox"), Qt::CaseInsensitive));
    }
}

// The strongest contrast any pixel of a button's caption area has against
// the button's face.
double captionContrast(QPushButton& button) {
    // The button is grabbed on its own, so its picture starts at the button's top-left and the
    // caption rectangle applies directly after scaling.
    const QImage image = button.grab().toImage();
    const QColor face = button.palette().color(QPalette::Button);
    const double ratio = image.devicePixelRatio();
    // Inset by four logical pixels on each side, so the measured area is the inside of the button.
    const QRect caption = button.rect().adjusted(4, 4, -4, -4);
    // 1.0 is the ratio of a colour to itself, so a caption area drawn entirely in the face colour
    // yields 1.
    double strongest = 1.0;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(); x <= caption.right(); ++x)
            strongest = std::max(
                strongest, contrastRatio(image.pixelColor(QPoint(static_cast<int>(x * ratio),
                                                                 static_cast<int>(y * ratio))),
                                         face));
    return strongest;
}

} // namespace

TEST(FocusRing, EveryFocusableControlOfTheMainWindowShowsItInEveryScheme) {
    const QStringList names = {QStringLiteral("leftList"),        QStringLiteral("rightList"),
                               QStringLiteral("answerList"),      QStringLiteral("recordButton"),
                               QStringLiteral("removeButton"),    QStringLiteral("explainButton"),
                               QStringLiteral("instructionsBox"), QStringLiteral("pictureBox")};
    for (const Scheme& scheme : schemes) {
        SCOPED_TRACE(scheme.name);
        // A new main window for each scheme keeps one scheme's colours from carrying into the
        // next.
        ShownMainWindow main;
        apply(main.model(), scheme);
        main.window->refresh();
        expectEveryControlRinged(*main.window, names);
    }
}

TEST(FocusRing, TheVerdictBoxAndTheAppearanceWindowsControlsShowItToo) {
    ShownMainWindow main(fixtures::makeContent(1, 1));
    ui::press(main.button(MainButton::Record));
    ui::press(main.button(MainButton::Remove));
    ui::press(main.button(MainButton::Evaluate));
    expectEveryControlRinged(*main.window, {QStringLiteral("verdictBox")});

    AppearanceWindow* appearance = main.openAppearance();
    ASSERT_NE(appearance, nullptr);
    QStringList names;
    // Collects every visible, enabled direct child that takes focus, so the check does not depend
    // on a fixed list; at least five are expected.
    for (QWidget* widget : appearance->centralWidget()->findChildren<QWidget*>(
             QString(), Qt::FindDirectChildrenOnly)) {
        if (widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus)
            names.append(widget->objectName());
    }
    EXPECT_GE(names.size(), 5);
    expectEveryControlRinged(*appearance, names);
}

TEST(FocusRing, F10HighlightsTheMenuItemItSelects) {
    ShownMainWindow main;
    QMenuBar* bar = main.window->menuBar();
    main.list(ShownList::Left)->setFocus();
    const QImage before = bar->grab().toImage();
    // F10 pressed in a focused list must move focus into the menu bar with its first item active.
    QTest::keyClick(main.list(ShownList::Left), Qt::Key_F10);
    ASSERT_TRUE(bar->hasFocus());
    ASSERT_EQ(bar->activeAction(), bar->actions().value(0));
    const QImage after = bar->grab().toImage();

    // Most of the item's pixels change, and strongly.
    const QRect item = bar->actionGeometry(bar->activeAction()).adjusted(1, 1, -1, -1);
    int changed = 0;
    for (int y = item.top(); y <= item.bottom(); ++y)
        for (int x = item.left(); x <= item.right(); ++x)
            changed += contrastRatio(before.pixelColor(x, y), after.pixelColor(x, y)) >= 3.0;
    // More than half of the inner pixels must change by at least 3:1; a 40 × 20 item needs more
    // than 400.
    EXPECT_GT(changed, item.width() * item.height() / 2);
    // The next item is not highlighted, until the arrow key moves there.
    const QRect next = bar->actionGeometry(bar->actions().value(1));
    // The next item is sampled a third of its height below its centre, and that pixel must be the
    // same before and after F10.
    EXPECT_EQ(after.pixelColor(next.center() + QPoint(0, next.height() / 3)),
              before.pixelColor(next.center() + QPoint(0, next.height() / 3)));
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(bar->activeAction(), bar->actions().value(1));
    // Escape leaves the menu bar, so it does not stay active after the test.
    QTest::keyClick(bar, Qt::Key_Escape);
}

TEST(DisabledCaption, StaysLegibleOnEveryButtonAndStillLooksDisabled) {
    ShownMainWindow main;
    for (MainButton which : everyMainButton) {
        auto* button = qobject_cast<QPushButton*>(main.button(which));
        SCOPED_TRACE(button->text().toStdString());
        // The button is enabled and disabled through the model, and each change is followed by a
        // refresh before the button is measured.
        main.model().button(which).setEnabled(true);
        main.window->refresh();
        const double enabled = captionContrast(*button);
        main.model().button(which).setEnabled(false);
        main.window->refresh();
        ASSERT_FALSE(button->isEnabled());
        const double disabled = captionContrast(*button);
        // A disabled caption must still reach 3:1 against the face, yet lie more than one ratio
        // point below its enabled contrast, so it stays readable and still looks different.
        EXPECT_GE(disabled, 3.0);
        EXPECT_LT(disabled, enabled - 1.0);
    }
}
