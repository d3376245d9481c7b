/*
 * Compares what the widgets show with the models behind them, one control at a time. It covers the
 * main window, the appearance window and the picture window. Each check returns the first mismatch
 * as a readable sentence, or nothing when all agree. checkWidgets runs the main window, then the
 * appearance window, then the picture window, and stops at the first failure. Lengths in the
 * models are in twips and are turned into pixels at 15 twips to a pixel. Colours are compared only
 * where a model sets one.
 */
#include "widgetcheck.h"

#include "appearance/appearancewindowmodel.h"
#include "pictures/picturewindowmodel.h"
#include "testrun/testrun.h"
#include "ui/appearancewindow.h"
#include "ui/itemlistview.h"
#include "ui/mainwindow.h"
#include "ui/pictureboxwidget.h"
#include "ui/picturewindow.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>

#include <cmath>
#include <set>

namespace soak {

namespace {

using Failure = std::optional<std::string>;

// Quotes a text for a message: up to 40 characters go in whole, and longer ones are cut to their
// first 20 followed by an ellipsis, so a 41-character text shows 20.
std::string str(const QString& text) {
    return '"' + (text.size() <= 40 ? text : text.left(20) + QStringLiteral("…")).toStdString() +
           '"';
}

// Builds the object name of an arrayed control, e.g. "sliders" and 2 give "sliders(2)", the same
// form the driver uses to find it.
QString indexed(const char* name, std::size_t index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Rounds to the nearest whole pixel at 15 twips a pixel, e.g. 1440 twips give 96 and 100 twips
// (6.67) give 7.
int pixels(int twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

// Converts each edge separately, so a width is rounded on its own and not as right minus left.
QRect pixels(const Rect& r) {
    return {pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height)};
}

// Drops any alpha: the QColor is built from red, green and blue alone, so it compares equal to an
// opaque palette colour.
QColor qcolour(Colour colour) {
    const Rgb rgb = splitColour(colour);
    return {rgb.red, rgb.green, rgb.blue};
}

// Text boxes keep CR LF; a widget breaks lines its own way.
QString lineBreaksNormalised(QString text) {
    // CR LF goes first; replacing lone CRs first would turn each CR LF into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// The palette roles that carry a kind of control's background and text colour, since buttons, text
// boxes and filled labels draw from different roles.
struct Roles {
    QPalette::ColorRole background;
    QPalette::ColorRole foreground;
};
constexpr Roles ButtonRoles{QPalette::Button, QPalette::ButtonText};
constexpr Roles BoxRoles{QPalette::Base, QPalette::Text};
constexpr Roles FilledRoles{QPalette::Window, QPalette::WindowText};

template <typename W> const W* find(const QWidget& window, const QString& name) {
    return window.findChild<const W*>(name);
}

// The properties every control has.
Failure checkControl(const Control& model, const QWidget* widget, const QString& name,
                     Roles roles) {
    // Checks run in a fixed order and the first mismatch wins, so a control that is both hidden
    // and misplaced reports only the visibility.
    const std::string n = name.toStdString();
    // A missing widget means no child had this object name; callers rely on this early return
    // before dereferencing what they found.
    if (!widget) return "no widget " + n;
    const QWidget& w = *widget;
    // Visibility is judged against the control's own window, so a window that is closed as a whole
    // does not fail every child in it.
    if (w.isVisibleTo(w.window()) != model.isVisible())
        return n + " is " + (model.isVisible() ? "hidden" : "shown") + "; its model says " +
               (model.isVisible() ? "shown" : "hidden");
    if (w.isEnabled() != model.isEnabled())
        return n + " is " + (w.isEnabled() ? "enabled" : "disabled") + "; its model says " +
               (model.isEnabled() ? "enabled" : "disabled");
    if (w.geometry() != pixels(model.rect())) return n + " is not where its model puts it";
    if (w.toolTip() != model.toolTip())
        return n + " has tool-tip " + str(w.toolTip()) + "; expected " + str(model.toolTip());
    // The family must always match; the point size is compared only when the model gives a
    // positive size.
    if (w.font().family() != model.font().name ||
        (model.font().size > 0 && w.font().pointSizeF() != model.font().size))
        return n + " shows font " + str(w.font().family()) + " " +
               std::to_string(w.font().pointSizeF()) + "; expected " + str(model.font().name) +
               " " + std::to_string(model.font().size);
    const QPalette& palette = w.palette();
    // Only the Active colour group is compared, and only when the model sets a colour; otherwise
    // the widget keeps whatever the style gives it.
    if (const auto bg = model.background();
        bg && palette.color(QPalette::Active, roles.background) != qcolour(*bg))
        return n + " background is " + palette.color(roles.background).name().toStdString() +
               "; expected " + qcolour(*bg).name().toStdString();
    if (const auto fg = model.foreground();
        fg && palette.color(QPalette::Active, roles.foreground) != qcolour(*fg))
        return n + " text colour is " + palette.color(roles.foreground).name().toStdString() +
               "; expected " + qcolour(*fg).name().toStdString();
    return std::nullopt;
}

// The rows come from the list as they are drawn, so a view that missed a
// row going or coming shows it only in its layout: a blank row at the end,
// or rows that cannot be scrolled to. Scrolled to the end, the last row
// must sit at the bottom.
Failure checkScrollRange(ItemListView& view, int count, const std::string& n) {
    // An empty list must not scroll at all; there is no last row to measure against.
    if (count == 0) {
        if (view.verticalScrollBar()->maximum() != 0)
            return n + " is empty but scrolls to " +
                   std::to_string(view.verticalScrollBar()->maximum());
        return std::nullopt;
    }
    const QModelIndex last = view.model()->index(count - 1, 0);
    // The returned rectangle is discarded; the call is made only for the layout it forces, so the
    // measurements below see the current rows.
    view.visualRect(last); // lays out what is pending
    QScrollBar& bar = *view.verticalScrollBar();
    // The scroll position is restored before any return, so the check leaves the view as the pupil
    // left it.
    const int was = bar.value();
    bar.setValue(bar.maximum());
    const QRect rect = view.visualRect(last);
    // The gap between the last row's bottom edge and the viewport's bottom, e.g. a 200-pixel
    // viewport with the last row ending at pixel 199 leaves 0, and one ending at 139 leaves 60.
    const int below = view.viewport()->height() - (rect.bottom() + 1);
    bar.setValue(was);
    if (below < 0)
        return n + " cannot be scrolled far enough to show its last row " +
               std::to_string(count - 1);
    // A list that fits without scrolling may leave space below it; only a scrollable one must not
    // leave a whole row's height or more, e.g. 60 pixels with 20-pixel rows reports 3 blank rows.
    if (bar.maximum() > 0 && below >= rect.height())
        return n + " shows " + std::to_string(below / rect.height()) +
               " blank rows below its last row " + std::to_string(count - 1) +
               " when scrolled to the end";
    return std::nullopt;
}

// Short lists row by row; long ones at the ends, the selection and a spread.
Failure checkList(const ListBox& model, const QWidget& window, const QString& name) {
    // Checking the layout scrolls the view and back.
    auto* view = window.findChild<ItemListView*>(name);
    // checkControl fails on a null view, so every later dereference of view is reached only when
    // the widget exists.
    if (auto f = checkControl(model, view, name, BoxRoles)) return f;
    const std::string n = name.toStdString();
    const ItemList& list = model.list();
    const int count = list.count();
    const QAbstractItemModel& rows = *view->model();
    if (rows.rowCount() != count)
        return n + " shows " + std::to_string(rows.rowCount()) + " rows; its list has " +
               std::to_string(count);
    std::set<int> sample;
    // Sixty-four rows or fewer are compared one by one; longer lists get nine evenly spread rows
    // plus the selected one.
    if (count <= 64) {
        for (int r = 0; r < count; ++r)
            sample.insert(r);
    } else {
        // For 100 rows the spread is 0, 12, 24, 37, 49, 61, 74, 86 and 99; the set drops repeats
        // that short lists would produce and keeps the rows in order.
        for (int k = 0; k <= 8; ++k)
            sample.insert((count - 1) * k / 8);
        if (list.selected() >= 0) sample.insert(list.selected());
    }
    for (const int r : sample) {
        const QString shown = rows.index(r, 0).data(Qt::DisplayRole).toString();
        if (shown != list.item(r))
            return n + " row " + std::to_string(r) + " reads " + str(shown) + "; its list has " +
                   str(list.item(r));
    }
    if (auto f = checkScrollRange(*view, count, n)) return f;
    // At most one row may be selected, and its row must equal the list's selection, where -1
    // stands for none on both sides.
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    const int shownRow = selected.isEmpty() ? -1 : selected.first().row();
    if (selected.size() > 1 || shownRow != list.selected())
        return n + " shows row " + std::to_string(shownRow) + " selected (" +
               std::to_string(selected.size()) + " in all); its list has " +
               std::to_string(list.selected());
    return std::nullopt;
}

Failure checkCaption(const Control& model, const QWidget& window, const QString& name,
                     Roles roles) {
    // A null label fails inside checkControl before its text is read.
    const auto* label = find<QLabel>(window, name);
    if (auto f = checkControl(model, label, name, roles)) return f;
    if (label->text() != model.caption())
        return name.toStdString() + " reads " + str(label->text()) + "; expected " +
               str(model.caption());
    return std::nullopt;
}

Failure checkPicture(const PictureBox& model, const QWidget& window, const QString& name) {
    const auto* box = find<PictureBoxWidget>(window, name);
    if (auto f = checkControl(model, box, name, FilledRoles)) return f;
    // Compares the pictures themselves with operator!=, not only whether one is set.
    if (box->picture() != model.picture())
        return name.toStdString() + " does not show its model's picture";
    return std::nullopt;
}

// Checks the title on the top-level window but the size and background on the client widget, which
// callers pass separately because windows hold their client area differently.
Failure checkFrame(const WindowModel& model, const QWidget& window, const QWidget& client,
                   const std::string& name) {
    if (window.windowTitle() != model.caption())
        return name + " title is " + str(window.windowTitle()) + "; expected " +
               str(model.caption());
    // The client size is compared in pixels after rounding the model's twips, so a one-twip
    // difference in the model may not show.
    if (client.size() != QSize(pixels(model.clientWidth()), pixels(model.clientHeight())))
        return name + " client area is " + std::to_string(client.width()) + "x" +
               std::to_string(client.height()) + "; its model is " +
               std::to_string(pixels(model.clientWidth())) + "x" +
               std::to_string(pixels(model.clientHeight()));
    if (const auto bg = model.background();
        bg && client.palette().color(QPalette::Window) != qcolour(*bg))
        return name + " background is " +
               client.palette().color(QPalette::Window).name().toStdString() + "; expected " +
               qcolour(*bg).name().toStdString();
    return std::nullopt;
}

// Order matters only for which difference is reported first: the frame, then every shown list,
// then every main button, then the remaining named controls.
Failure checkMain(const MainWindow& view, const TestRun& model) {
    const QWidget& w = view;
    if (auto f = checkFrame(model, view, *view.clientArea(), "the main window")) return f;
    for (ShownList which : everyShownList) {
        if (auto f = checkList(model.list(which), w, MainWindow::controlName(which))) return f;
    }
    for (MainButton which : everyMainButton) {
        const QString name = MainWindow::controlName(which);
        const auto* button = find<QAbstractButton>(w, name);
        const Button& control = model.button(which);
        // A null button fails here, so its text is read only when the widget exists.
        if (auto f = checkControl(control, button, name, ButtonRoles)) return f;
        if (button->text() != control.caption())
            return name.toStdString() + " reads " + str(button->text()) + "; expected " +
                   str(control.caption());
    }
    if (auto f = checkCaption(model.counterLabel, w, QStringLiteral("counterLabel"), FilledRoles))
        return f;

    const auto* explanation = find<QPlainTextEdit>(w, QStringLiteral("instructionsBox"));
    if (auto f = checkControl(model.instructionsBox, explanation, QStringLiteral("instructionsBox"),
                              BoxRoles))
        return f;
    // Both sides are normalised, since the model keeps CR LF and the widget returns its own line
    // breaks.
    if (lineBreaksNormalised(explanation->toPlainText()) !=
        lineBreaksNormalised(model.instructionsBox.text()))
        return "instructionsBox reads " + str(explanation->toPlainText()) + "; expected " +
               str(model.instructionsBox.text());
    const auto* verdict = find<QLineEdit>(w, QStringLiteral("verdictBox"));
    if (auto f = checkControl(model.verdictBox, verdict, QStringLiteral("verdictBox"), BoxRoles))
        return f;
    if (verdict->text() != model.verdictBox.text())
        return "the verdict box reads " + str(verdict->text()) + "; expected " +
               str(model.verdictBox.text());

    if (auto f = checkPicture(model.pictureBox, w, QStringLiteral("pictureBox"))) return f;
    if (auto f = checkPicture(model.noPictureBox, w, QStringLiteral("noPictureBox"))) return f;
    return std::nullopt;
}

// The window and its model must be open together or closed together; when both are closed there is
// nothing more to compare.
Failure checkAppearance(const MainWindow& view, const TestRun& model) {
    const AppearanceWindowModel* c = model.appearanceWindow();
    const AppearanceWindow* window = view.appearanceWindow();
    if ((window != nullptr) != (c != nullptr))
        return std::string("the appearance window is ") + (window ? "open" : "closed") +
               "; its model is " + (c ? "open" : "closed");
    if (!c) return std::nullopt;
    // An open window may still be hidden, so visibility is compared separately from existence.
    if (window->isVisible() != c->isVisible())
        return std::string("the appearance window is ") + (window->isVisible() ? "" : "not ") +
               "shown";
    if (auto f = checkFrame(*c, *window, *window->centralWidget(), "the appearance window"))
        return f;
    const QWidget& w = *window;
    if (auto f = checkPicture(c->colourSwatch, w, QStringLiteral("colourSwatch"))) return f;
    // Each arrayed control is found by its indexed name and checked in model order; the model's
    // array size decides how many widgets are looked for.
    for (std::size_t i = 0; i < c->sliderLetters.size(); ++i) {
        if (auto f = checkCaption(c->sliderLetters[i], w, indexed("sliderLetters", i), FilledRoles))
            return f;
    }
    if (auto f = checkCaption(c->colourLabel, w, QStringLiteral("colourLabel"), FilledRoles))
        return f;
    if (auto f = checkCaption(c->sizeLabel, w, QStringLiteral("sizeLabel"), FilledRoles)) return f;
    for (std::size_t i = 0; i < c->targetNames.size(); ++i) {
        if (auto f = checkCaption(c->targetNames[i], w, indexed("targetNames", i), FilledRoles))
            return f;
    }
    for (std::size_t i = 0; i < c->sliderValues.size(); ++i) {
        if (auto f = checkCaption(c->sliderValues[i], w, indexed("sliderValues", i), FilledRoles))
            return f;
    }
    for (std::size_t i = 0; i < c->sliders.size(); ++i) {
        const QString name = indexed("sliders", i);
        const auto* slider = find<QSlider>(w, name);
        if (auto f = checkControl(c->sliders[i], slider, name, FilledRoles)) return f;
        // Value, minimum and maximum must all match, although the message quotes only the values.
        if (slider->value() != c->sliders[i].value() ||
            slider->minimum() != c->sliders[i].minimum() ||
            slider->maximum() != c->sliders[i].maximum())
            return name.toStdString() + " is at " + std::to_string(slider->value()) +
                   "; its model is at " + std::to_string(c->sliders[i].value());
    }
    for (std::size_t i = 0; i < c->targetOptions.size(); ++i) {
        const QString name = indexed("targetOptions", i);
        const auto* option = find<QRadioButton>(w, name);
        if (auto f = checkControl(c->targetOptions[i], option, name, FilledRoles)) return f;
        if (option->isChecked() != c->targetOptions[i].isChecked())
            return name.toStdString() + " is " + (option->isChecked() ? "" : "not ") +
                   "checked; its model is " + (c->targetOptions[i].isChecked() ? "" : "not ") +
                   "checked";
    }
    // Both font lists get the full list check, including the scroll round-trip, which leaves their
    // scroll positions as they were.
    if (auto f = checkList(c->fontNameList, w, QStringLiteral("fontNameList"))) return f;
    if (auto f = checkList(c->fontSizeList, w, QStringLiteral("fontSizeList"))) return f;
    const auto* sample = find<QLineEdit>(w, QStringLiteral("fontSample"));
    if (auto f = checkControl(c->fontSample, sample, QStringLiteral("fontSample"), BoxRoles))
        return f;
    if (sample->text() != c->fontSample.text())
        return "fontSample reads " + str(sample->text()) + "; expected " +
               str(c->fontSample.text());
    return std::nullopt;
}

Failure checkPictureWindow(const MainWindow& view, const TestRun& model) {
    // Unlike the appearance window, this window may exist while hidden, so shown and wanted
    // compare visibility and not existence.
    const PictureWindowModel* g = model.pictures().window();
    const PictureWindow* window = view.pictureWindow();
    const bool shown = window && window->isVisible();
    const bool wanted = g && g->isVisible();
    if (shown != wanted)
        return std::string("the picture window is ") + (shown ? "shown" : "not shown") +
               "; its model says " + (wanted ? "shown" : "hidden");
    if (!shown) return std::nullopt;
    // No frame of its own: the client area fills the window.
    const auto* client = window->findChild<const QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!client) return "the picture window has no client area";
    // The window must be exactly its client's size, because it has no frame or other children
    // around the client.
    if (window->size() != client->size()) return "the picture window is not its client's size";
    if (auto f = checkFrame(*g, *window, *client, "the picture window")) return f;
    // The displayed picture is the last check, so its result is the function's result.
    return checkPicture(g->displayBox, *window, QStringLiteral("displayBox"));
}

} // namespace

// The three windows are checked in a fixed order, and only the first difference found is returned.
std::optional<std::string> checkWidgets(const MainWindow& view, const TestRun& model) {
    if (auto f = checkMain(view, model)) return f;
    if (auto f = checkAppearance(view, model)) return f;
    return checkPictureWindow(view, model);
}

} // namespace soak
