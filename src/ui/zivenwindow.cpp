/*
 * Builds the main window over a Ziven model. It makes widgets for the lists, the buttons, the
 * counter label, the two Prowerka boxes and the two picture boxes, and binds each one to its model
 * control. It then adds the menu bar actions and the tab order, and shows the model. Pupil actions
 * go through the binding's handle() or straight to refresh(). Both sync this window and, through
 * open(), build or drop the appearance and picture windows as the model makes or removes their
 * models. The tab order and the first focus find widgets by the object names buildControls gives
 * them, so those names must stay in step.
 */
#include "ui/zivenwindow.h"

#include "testrun/ziven.h"
#include "ui/appearancewindow.h"
#include "ui/commandbutton.h"
#include "ui/itemlistview.h"
#include "ui/menubarkey.h"
#include "ui/pictureboxwidget.h"
#include "ui/picturewindow.h"
#include "ui/programicon.h"
#include "ui/screenplacement.h"
#include "ui/units.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace {

// What a screen reader calls the controls that have no caption of their own.
// Buttons and labels are named by their captions, which a set name would
// hide from it.
const char* const listNames[] = {"Латински изрази", "Значения", "Въведени отговори"};

} // namespace

// m_appearance and m_picture call open() on m_binding while they are being initialised, which
// needs m_binding declared before them, since members are initialised in declaration order.
ZivenWindow::ZivenWindow(Ziven& model, QWidget* parent)
    : QMainWindow(parent), m_model(model),
      m_binding(model, *this, WindowKind::Main, [this] { refresh(); }),
      m_appearance(m_binding.open<AppearanceWindow, AppearanceWindowModel>(
          [this] { return m_model.appearanceWindow(); },
          [this] { return m_model.appearanceGeneration(); },
          [this](AppearanceWindowModel& window) {
              // The appearance window's own inputs end in this window's refresh, which also syncs
              // every owned window.
              return std::make_unique<AppearanceWindow>(window, [this] { refresh(); });
          })),
      m_picture(m_binding.open<PictureWindow, PictureWindowModel>(
          [this] { return m_model.pictures().window(); },
          [this] { return m_model.pictures().windowGeneration(); },
          [this](PictureWindowModel& window) {
              // Besides refresh, the picture window gets a second callback that reports its
              // closing to the model's pictures.
              return std::make_unique<PictureWindow>(
                  window, [this] { refresh(); }, [this] { m_model.pictures().windowClosed(); });
          })) {
    // Controls must exist before the menu and the tab order, which looks them up by name.
    // refresh() then fills them from the model before the window is placed.
    setWindowIcon(programIcon());
    buildControls();
    buildMenu();
    orderFocus();
    refresh();

    placeOnScreen(*this);
    // Needs buildControls to have made "Slowo(0)": a failed lookup would give a null pointer here.
    clientArea()->findChild<ItemListView*>(QStringLiteral("Slowo(0)"))->setFocus();
}

AppearanceWindow* ZivenWindow::appearanceWindow() const {
    // The only window made for this slot is an AppearanceWindow, which is what makes the
    // static_cast hold; it gives null while none is open.
    return static_cast<AppearanceWindow*>(m_appearance.get());
}

PictureWindow* ZivenWindow::pictureWindow() const {
    return static_cast<PictureWindow*>(m_picture.get());
}

void ZivenWindow::buildControls() {
    QWidget* client = clientArea();
    ControlSet& controls = m_binding.controls();
    // listNames has three entries, so this needs Slowo to hold no more than three lists.
    for (std::size_t i = 0; i < m_model.Slowo.size(); ++i) {
        auto* view = new ItemListView(m_model.Slowo[i].list(), client);
        view->setObjectName(indexedName("Slowo", i));
        view->setAccessibleName(QString::fromUtf8(listNames[i]));
        controls.bindList(m_model.Slowo[i], *view);
        // Only the third list (named "Въведени отговори") scrolls its new rows into view.
        if (i == 2) view->setNewRows(NewRows::ScrollIntoView);
        // The lists act on their models themselves and only ask for a refresh afterwards, not
        // through handle().
        connect(view, &ItemListView::pupilActed, this, &ZivenWindow::refresh);
    }
    for (std::size_t i = 0; i < m_model.Uprawl.size(); ++i) {
        const Button& control = m_model.Uprawl[i];
        auto* button = new CommandButton(client);
        button->setObjectName(indexedName("Uprawl", i));
        // The setter copies the caption on each sync. The button and the control are captured by
        // address, so both must outlive the control set.
        controls.bind(control, *button, roles::button,
                      [button, &control] { button->setText(control.caption()); });
        // Each click runs Uprawl_Click with the button's index through handle(), which then
        // refreshes every window.
        connect(button, &QPushButton::clicked, this, [this, i] {
            m_binding.handle([this, i] { m_model.Uprawl_Click(static_cast<int>(i)); });
        });
    }

    auto* counter = new QLabel(client);
    counter->setObjectName(QStringLiteral("Ndapis"));
    counter->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    counter->setWordWrap(true);
    controls.bind(m_model.Ndapis, *counter, roles::filled,
                  [counter, this] { counter->setText(m_model.Ndapis.caption()); });

    auto* explanation = new QPlainTextEdit(client);
    explanation->setObjectName(QStringLiteral("Prowerka(0)"));
    explanation->setAccessibleName(QStringLiteral("Обяснения"));
    explanation->setReadOnly(true);
    explanation->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    explanation->setFocusPolicy(Qt::StrongFocus);
    explanation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text is replaced only when it differs, since setPlainText would reset the pupil's scroll
    // position and selection on every refresh.
    controls.bind(m_model.Prowerka[0], *explanation, roles::box, [explanation, this] {
        const QString text = toDisplayText(m_model.Prowerka[0].text());
        if (explanation->toPlainText() != text) explanation->setPlainText(text);
    });

    auto* verdict = new QLineEdit(client);
    verdict->setObjectName(QStringLiteral("Prowerka(1)"));
    // Read as its text, "ДА" or "НЕ", not only seen as its colour.
    verdict->setAccessibleName(QStringLiteral("Проверка"));
    verdict->setReadOnly(true);
    controls.bind(m_model.Prowerka[1], *verdict, roles::box,
                  [verdict, this] { verdict->setText(m_model.Prowerka[1].text()); });

    // The two picture boxes differ only in their model control, object name and screen-reader
    // name.
    const struct {
        const PictureBox& control;
        const char* objectName;
        const char* accessibleName;
    } pictures[] = {{m_model.pictureBox, "pictureBox", "Картина"},
                    {m_model.noPictureBox, "noPictureBox", "Резервна картина"}};
    for (const auto& picture : pictures) {
        const PictureBox& control = picture.control;
        auto* panel = new PictureBoxWidget(client);
        panel->setObjectName(QLatin1String(picture.objectName));
        panel->setAccessibleName(QString::fromUtf8(picture.accessibleName));
        controls.bind(control, *panel, roles::filled,
                      [panel, &control] { panel->setPicture(control.picture()); });
        // Either box opens the current phrase's picture.
        connect(panel, &PictureBoxWidget::clicked, this,
                [this] { m_binding.handle([this] { m_model.openPicture(); }); });
    }
}

void ZivenWindow::buildMenu() {
    // Top-level items that act when clicked on the bar itself.
    QAction* exit = menuBar()->addAction(QStringLiteral("Exit"));
    // A QAction added straight to the menu bar acts when clicked there, with no drop-down.
    exit->setObjectName(QStringLiteral("Izhod"));
    // The program ends here; nothing is shown afterwards.
    connect(exit, &QAction::triggered, this, [this] { m_model.Izhod_Click(); });
    QAction* colour = menuBar()->addAction(QStringLiteral("Color"));
    colour->setObjectName(QStringLiteral("appearanceAction"));
    connect(colour, &QAction::triggered, this,
            [this] { m_binding.handle([this] { m_model.openAppearanceWindow(); }); });
    addMenuBarKey(*this);
}

void ZivenWindow::orderFocus() {
    // Tab runs through the lists, then the first three buttons, then the verdict before the
    // explanation, then the last button and the picture boxes.
    const char* const order[] = {"Slowo(0)",  "Slowo(1)",   "Slowo(2)",    "Uprawl(0)",
                                 "Uprawl(1)", "Uprawl(2)",  "Prowerka(1)", "Prowerka(0)",
                                 "Uprawl(3)", "pictureBox", "noPictureBox"};
    QWidget* previous = nullptr;
    for (const char* name : order) {
        auto* widget = clientArea()->findChild<QWidget*>(QLatin1String(name));
        // Each call puts the widget right after the previous one, so the chain follows the array.
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void ZivenWindow::refresh() {
    m_binding.sync();
}

// The event is accepted first, so the window closes as usual while Izhod_Click ends the program.
void ZivenWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window is "Exit".
    event->accept();
    m_model.Izhod_Click();
}
