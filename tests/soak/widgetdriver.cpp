/*
 * Runs the model soak through real widgets. The constructor builds and shows a MainWindow over the
 * run's model and makes perform the run's performer, so each SoakRun::step calls back here to turn
 * the action into QTest mouse and key events. next asks the run for an action and fills in how to
 * do it, and what only the widgets can tell: rows per page, or a slider value a pixel can reach.
 * step skips actions on controls the pupil cannot reach. It lets the run do and judge the action,
 * clears deferred deletes, and then compares every widget with its model through checkWidgets.
 */
#include "widgetdriver.h"

#include "widgetcheck.h"

#include "fixtures/uidriver.h"

#include "ui/appearancewindow.h"
#include "ui/commandbutton.h"
#include "ui/itemlistview.h"
#include "ui/mainwindow.h"
#include "ui/pictureboxwidget.h"
#include "ui/picturewindow.h"

#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <algorithm>

namespace soak {

namespace {

// Key values outside the six listed give Qt::Key_unknown.
Qt::Key qtKey(Key key) {
    switch (key) {
    case Key::Up:
        return Qt::Key_Up;
    case Key::Down:
        return Qt::Key_Down;
    case Key::PageUp:
        return Qt::Key_PageUp;
    case Key::PageDown:
        return Qt::Key_PageDown;
    case Key::Home:
        return Qt::Key_Home;
    case Key::End:
        return Qt::Key_End;
    }
    return Qt::Key_unknown;
}

// The rows a page key moves: those wholly in view, less one kept in sight.
int rowsPerPage(const ItemListView& view) {
    // The first row's height stands for every row; the max keeps a zero-height row from dividing
    // by zero.
    const int rowHeight = std::max(1, view.visualRect(view.model()->index(0, 0)).height());
    // E.g. a 200-pixel viewport with 18-pixel rows holds 11 whole rows, so a page moves 10, and
    // never fewer than 1.
    return std::max(1, view.viewport()->height() / rowHeight - 1);
}

// Where the slider's handle and groove are; QSlider keeps its own option
// builder to itself.
QStyleOptionSlider sliderOption(const QSlider& slider) {
    // Filled from the same slider properties the style needs, so subControlRect below returns the
    // groove and handle where the slider draws them.
    QStyleOptionSlider opt;
    opt.initFrom(&slider);
    opt.subControls = QStyle::SC_None;
    opt.activeSubControls = QStyle::SC_None;
    opt.orientation = slider.orientation();
    opt.maximum = slider.maximum();
    opt.minimum = slider.minimum();
    opt.tickPosition = slider.tickPosition();
    opt.tickInterval = slider.tickInterval();
    opt.upsideDown = slider.invertedAppearance();
    opt.direction = slider.layoutDirection();
    opt.sliderPosition = slider.sliderPosition();
    opt.sliderValue = slider.value();
    opt.singleStep = slider.singleStep();
    opt.pageStep = slider.pageStep();
    // Without this flag the style lays a horizontal slider out as vertical.
    if (slider.orientation() == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
    return opt;
}

// The pixel frame a drag works in: where the handle is now and the range its left edge covers.
struct SliderTrack {
    QRect handle;
    int start = 0; // the handle's left edge at the minimum
    int span = 0;  // pixels the handle's left edge can travel
};

SliderTrack trackOf(const QSlider& slider) {
    const QStyleOptionSlider opt = sliderOption(slider);
    const QRect groove =
        slider.style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, &slider);
    const QRect handle =
        slider.style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, &slider);
    // The span is the groove's width less the handle's, e.g. a 200-pixel groove at x 0 with a
    // 20-pixel handle gives start 0 and span 180.
    return {handle, groove.x(), groove.right() - handle.width() + 1 - groove.x()};
}

// Turns a handle offset from 0 to span into the slider value the style gives it, using the
// slider's own range.
int valueAt(const QSlider& slider, const SliderTrack& track, int position) {
    return QStyle::sliderValueFromPosition(slider.minimum(), slider.maximum(), position,
                                           track.span);
}

// Picks one choice with chance proportional to its weight, e.g. weights 6 and 1 give the first
// choice for rolls 0 to 5 and the second for roll 6.
template <typename T> T pickFrom(std::mt19937& rng, std::initializer_list<std::pair<T, int>> ways) {
    int total = 0;
    for (const auto& w : ways)
        total += w.second;
    int roll = std::uniform_int_distribution<int>(0, total - 1)(rng);
    for (const auto& w : ways) {
        if (roll < w.second) return w.first;
        roll -= w.second;
    }
    // Reached only if the loop finds no choice; with positive weights every roll below the total
    // finds one.
    return ways.begin()->first;
}

} // namespace

// m_run is declared before m_view, so the run's model exists when the main window is built over
// it.
WidgetDriver::WidgetDriver(const SoakContent& content)
    : m_run(content), m_view(std::make_unique<MainWindow>(m_run.window())) {
    m_view->show();
    m_view->activateWindow();
    // The result is kept, not checked here; startFailure reports a window that was never exposed.
    m_exposed = QTest::qWaitForWindowExposed(m_view.get());
    // From here on every step of the run goes through perform and so through the widgets.
    m_run.setPerformer([this](const Action& a) { perform(a); });
}

WidgetDriver::~WidgetDriver() {
    // The view is destroyed first, while m_run still exists, and the deferred deletes are then
    // flushed.
    m_view.reset();
    // Windows dropped from their own handlers go with the deferred deletes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::optional<std::string> WidgetDriver::startFailure() const {
    if (!m_exposed) return "the main window was never exposed";
    if (auto f = m_run.startFailure()) return f;
    // The widgets are compared only after the window was exposed and the run itself started
    // without fault.
    return checkWidgets(*m_view, std::as_const(m_run).window());
}

QWidget* WidgetDriver::widget(const QString& name) const {
    // The main window's children are searched first, then the appearance window's; the picture
    // window is not searched.
    if (auto* found = m_view->findChild<QWidget*>(name)) return found;
    if (const AppearanceWindow* c = m_view->appearanceWindow()) return c->findChild<QWidget*>(name);
    return nullptr;
}

Action WidgetDriver::next(std::mt19937& rng, const Temper& temper) {
    const TestRun& w = m_run.window();
    std::vector<int> disabled;
    for (std::size_t i = 0; i < std::size(everyMainButton); ++i) {
        if (!w.button(everyMainButton[i]).isEnabled()) disabled.push_back(static_cast<int>(i));
    }
    Action a;
    // When any main button is disabled, about 8 in 100 actions press one at random instead of the
    // run's pick, to show that disabled buttons do nothing.
    if (!disabled.empty() && std::bernoulli_distribution(0.08)(rng)) {
        a.kind = Kind::Attempt;
        a.index = disabled[std::uniform_int_distribution<std::size_t>(0, disabled.size() - 1)(rng)];
    } else {
        a = m_run.pick(rng, temper);
    }

    switch (a.kind) {
    case Kind::Click:
        a.way = pickFrom<Way>(rng, {{Way::Mouse, 6}, {Way::DoubleClick, 1}});
        break;
    case Kind::Key:
        if (a.key == Key::PageUp || a.key == Key::PageDown) {
            // The model cannot know how many rows fit on a page, so the widget's count is written
            // into the action for the model to follow.
            if (const auto* view =
                    qobject_cast<ItemListView*>(widget(QString::fromStdString(listName(a.list)))))
                a.value = rowsPerPage(*view);
        }
        break;
    case Kind::Press:
    case Kind::Attempt:
        a.way = pickFrom<Way>(rng, {{Way::Mouse, 2}, {Way::Space, 1}, {Way::Enter, 1}});
        break;
    case Kind::PanelClick:
        a.way = pickFrom<Way>(rng, {{Way::Mouse, 3}, {Way::Enter, 1}, {Way::Space, 1}});
        break;
    case Kind::Color:
    case Kind::Save:
        a.way = pickFrom<Way>(rng, {{Way::Mouse, 2}, {Way::Trigger, 1}});
        break;
    case Kind::Cancel:
        a.way = pickFrom<Way>(rng, {{Way::Mouse, 2}, {Way::Trigger, 1}, {Way::Escape, 2}});
        break;
    case Kind::Slider:
        a.way = pickFrom<Way>(rng, {{Way::Keys, 1}, {Way::Mouse, 1}});
        // The slider value is turned into a pixel offset and back, so the model expects the value
        // a drag can land on rather than one between pixels.
        if (a.way == Way::Mouse) {
            // The mouse reaches only the values of whole pixels.
            if (const auto* slider =
                    qobject_cast<QSlider*>(widget(QStringLiteral("sliders(%1)").arg(a.index)))) {
                const SliderTrack track = trackOf(*slider);
                a.value = valueAt(*slider, track,
                                  QStyle::sliderPositionFromValue(
                                      slider->minimum(), slider->maximum(), a.value, track.span));
            }
        }
        break;
    case Kind::Option:
    case Kind::ClosePictures:
    case Kind::CloseAppearance:
        break;
    }
    return a;
}

bool WidgetDriver::reachable(const Action& a) const {
    switch (a.kind) {
    case Kind::Click:
    case Kind::Key: {
        // A list click or key counts as reachable only when its view exists and is visible.
        const QWidget* view = widget(QString::fromStdString(listName(a.list)));
        return view && view->isVisible();
    }
    case Kind::Option: {
        const QWidget* option = widget(QStringLiteral("targetOptions(%1)").arg(a.index));
        return option && option->isVisible();
    }
    default:
        // Every other kind of action is taken as always reachable.
        return true;
    }
}

SoakRun::Result WidgetDriver::step(const Action& action) {
    // An unreachable action is skipped before the run sees it, so the model is not changed by an
    // action the widgets could not perform.
    if (!reachable(action)) return {SoakRun::Outcome::Skipped, {}};
    SoakRun::Result result = m_run.step(action);
    // Windows that deleted themselves from their own handlers are destroyed now, so the check
    // below does not find windows that are already closing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Widgets are compared only after an action that the run reports as done.
    if (result.outcome != SoakRun::Outcome::Done) return result;
    if (auto f = checkWidgets(*m_view, std::as_const(m_run).window()))
        return {SoakRun::Outcome::Failed, "widgets out of step: " + *f};
    return result;
}

void WidgetDriver::perform(const Action& a) {
    switch (a.kind) {
    case Kind::Click: {
        auto* view = qobject_cast<ItemListView*>(widget(QString::fromStdString(listName(a.list))));
        const QModelIndex index = view->model()->index(a.index, 0);
        // The pupil scrolls the row into sight first.
        view->scrollTo(index);
        // The click lands in the row's centre, in the viewport's coordinates where the view takes
        // its mouse events.
        const QPoint at = view->visualRect(index).center();
        if (a.way == Way::DoubleClick)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        break;
    }
    case Kind::Key: {
        QWidget* view = widget(QString::fromStdString(listName(a.list)));
        view->setFocus();
        // The key goes straight to the view after it is given focus.
        QTest::keyClick(view, qtKey(a.key));
        break;
    }
    case Kind::Press:
    case Kind::Attempt: {
        auto* button = qobject_cast<CommandButton*>(
            widget(MainWindow::controlName(everyMainButton[static_cast<std::size_t>(a.index)])));
        if (a.way == Way::Mouse) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            // A disabled button refuses the focus; the keys still go to it.
            button->setFocus();
            // Space and Return are the two keyboard ways to press; any way other than Mouse and
            // Space sends Return.
            QTest::keyClick(button, a.way == Way::Space ? Qt::Key_Space : Qt::Key_Return);
        }
        break;
    }
    case Kind::PanelClick: {
        QWidget* panel = widget(QStringLiteral("pictureBox"));
        if (a.way == Way::Mouse) {
            QTest::mouseClick(panel, Qt::LeftButton);
        } else {
            panel->setFocus();
            QTest::keyClick(panel, a.way == Way::Space ? Qt::Key_Space : Qt::Key_Return);
        }
        break;
    }
    case Kind::ClosePictures:
        // Closing goes through the window's own close, as the pupil's close button would.
        m_view->pictureWindow()->close();
        break;
    case Kind::Color:
        // Trigger fires the action directly; the other way opens it through the menu bar by its
        // title, as a pupil would.
        if (a.way == Way::Trigger)
            m_view->findChild<QAction*>(QStringLiteral("appearanceAction"))->trigger();
        else
            ui::clickMenu(*m_view, QStringLiteral("Color"));
        break;
    case Kind::Slider:
        moveSlider(a);
        break;
    case Kind::Option:
        QTest::mouseClick(widget(QStringLiteral("targetOptions(%1)").arg(a.index)), Qt::LeftButton);
        break;
    case Kind::Save:
        if (a.way == Way::Trigger)
            m_view->appearanceWindow()
                ->findChild<QAction*>(QStringLiteral("applyAction"))
                ->trigger();
        else
            ui::clickMenu(*m_view->appearanceWindow(), QStringLiteral("Запис"));
        break;
    case Kind::Cancel:
        if (a.way == Way::Trigger) {
            m_view->appearanceWindow()
                ->findChild<QAction*>(QStringLiteral("cancelAction"))
                ->trigger();
        } else if (a.way == Way::Escape) {
            // The size list has no use for Escape; the window takes it.
            QWidget* sizes = widget(QStringLiteral("fontSizeList"));
            sizes->setFocus();
            // Escape is sent to the size list so that it reaches the window only as an unhandled
            // key.
            QTest::keyClick(sizes, Qt::Key_Escape);
        } else {
            ui::clickMenu(*m_view->appearanceWindow(), QStringLiteral("Отказ"));
        }
        break;
    case Kind::CloseAppearance:
        m_view->appearanceWindow()->close();
        break;
    }
}

void WidgetDriver::moveSlider(const Action& a) {
    auto* slider = qobject_cast<QSlider*>(widget(QStringLiteral("sliders(%1)").arg(a.index)));
    if (a.way == Way::Mouse) {
        // Drag the handle to the first pixel that means the value.
        const SliderTrack track = trackOf(*slider);
        // Scans from the left for the first pixel that maps to the wanted value; if none does, the
        // handle goes to the far end of the span.
        int position = 0;
        while (position < track.span && valueAt(*slider, track, position) != a.value)
            ++position;
        const QPoint grab = track.handle.center();
        // The drag keeps the grab point's offset within the handle, so the handle's left edge ends
        // at start plus position.
        const int offset = grab.x() - track.handle.x();
        QTest::mousePress(slider, Qt::LeftButton, {}, grab);
        QTest::mouseMove(slider, QPoint(track.start + position + offset, grab.y()));
        QTest::mouseRelease(slider, Qt::LeftButton, {},
                            QPoint(track.start + position + offset, grab.y()));
        return;
    }
    slider->setFocus();
    const auto press = [slider](Qt::Key key) { QTest::keyClick(slider, key); };
    // The two ends are reached with one key each.
    if (a.value == slider->minimum()) return press(Qt::Key_Home);
    if (a.value == slider->maximum()) return press(Qt::Key_End);
    // Pages while far, then single steps; every step reaches the model.
    for (int guard = 0; guard < 600 && slider->value() != a.value; ++guard) {
        const int gap = a.value - slider->value();
        // E.g. with a page step of 10, going from 0 to 23 takes PageUp twice and then Right three
        // times.
        if (std::abs(gap) >= slider->pageStep())
            press(gap > 0 ? Qt::Key_PageUp : Qt::Key_PageDown);
        else
            press(gap > 0 ? Qt::Key_Right : Qt::Key_Left);
    }
}

std::optional<std::string> WidgetDriver::exitOnce() {
    // The run counts requests to end the program; exactly one more request must follow the menu
    // click.
    const int before = m_run.programEndCalls();
    ui::clickMenu(*m_view, QStringLiteral("Exit"));
    if (m_run.programEndCalls() != before + 1)
        return "\"Exit\" asked the program to end " +
               std::to_string(m_run.programEndCalls() - before) + " times";
    return std::nullopt;
}

} // namespace soak
