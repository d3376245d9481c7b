/*
 * Builds the main window over the TestRun model and keeps it in step with that model. Every
 * control is bound into the WindowBinding's ControlSet. Pupil actions either run as model calls
 * inside m_binding.handle, or, for list boxes, reach the item list directly and are followed by
 * refresh. refresh syncs the binding. The appearance and picture windows are opened through
 * m_binding.open. Each gets getters for the model's window and its generation, and a factory that
 * builds the widget over it. Object names from controlName tie together the building, the tab
 * order and the first focus.
 */
#include "ui/mainwindow.h"

#include "testrun/testrun.h"
#include "ui/appearancewindow.h"
#include "ui/commandbutton.h"
#include "ui/itemlistview.h"
#include "ui/menubarkey.h"
#include "ui/pictureboxwidget.h"
#include "ui/picturewindow.h"
#include "ui/programicon.h"
#include "ui/screenplacement.h"
#include "ui/units.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

namespace {

// What a screen reader calls the controls that have no caption of their own.
// Buttons and labels are named by their captions, which a set name would
// hide from it.
QString screenReaderName(ShownList list) {
    // The Answers case breaks out to the return after the switch, so every path returns a name.
    switch (list) {
    case ShownList::Left:
        return QStringLiteral("Латински изрази");
    case ShownList::Right:
        return QStringLiteral("Значения");
    case ShownList::Answers:
        break;
    }
    return QStringLiteral("Въведени отговори");
}

} // namespace

// m_appearance and m_picture are made by m_binding.open, so m_binding must already exist when they
// are initialised.
MainWindow::MainWindow(TestRun& model, QWidget* parent)
    : QMainWindow(parent), m_model(model),
      m_binding(model, *this, WindowKind::Main, [this] { refresh(); }),
      m_appearance(m_binding.open<AppearanceWindow, AppearanceWindowModel>(
          [this] { return m_model.appearanceWindow(); },
          [this] { return m_model.appearanceGeneration(); },
          [this](AppearanceWindowModel& window) {
              return std::make_unique<AppearanceWindow>(window, [this] { refresh(); });
          })),
      m_picture(m_binding.open<PictureWindow, PictureWindowModel>(
          [this] { return m_model.pictures().window(); },
          [this] { return m_model.pictures().windowGeneration(); },
          [this](PictureWindowModel& window) {
              return std::make_unique<PictureWindow>(
                  window, [this] { refresh(); }, [this] { m_model.pictures().windowClosed(); });
          })) {
    setWindowIcon(programIcon());
    buildControls();
    buildMenu();
    orderFocus();
    // One refresh gives every control its model's geometry and content before the window is placed
    // on the screen.
    refresh();

    placeOnScreen(*this);
    // Found by the object name set in buildControls, so the two must agree. The focus starts on
    // the left list.
    clientArea()->findChild<ItemListView*>(controlName(ShownList::Left))->setFocus();
}

// The same names serve for setObjectName, for orderFocus and for the first focus.
QString MainWindow::controlName(ShownList list) {
    switch (list) {
    case ShownList::Left:
        return QStringLiteral("leftList");
    case ShownList::Right:
        return QStringLiteral("rightList");
    case ShownList::Answers:
        break;
    }
    return QStringLiteral("answerList");
}

QString MainWindow::controlName(MainButton button) {
    switch (button) {
    case MainButton::Record:
        return QStringLiteral("recordButton");
    case MainButton::Remove:
        return QStringLiteral("removeButton");
    case MainButton::Evaluate:
        return QStringLiteral("evaluateButton");
    case MainButton::Explain:
        break;
    }
    return QStringLiteral("explainButton");
}

AppearanceWindow* MainWindow::appearanceWindow() const {
    // The factory given to m_binding.open builds an AppearanceWindow, which is what makes this
    // downcast hold.
    return static_cast<AppearanceWindow*>(m_appearance.get());
}

PictureWindow* MainWindow::pictureWindow() const {
    return static_cast<PictureWindow*>(m_picture.get());
}

void MainWindow::buildControls() {
    QWidget* client = clientArea();
    ControlSet& controls = m_binding.controls();
    for (ShownList which : everyShownList) {
        auto* view = new ItemListView(m_model.list(which).list(), client);
        view->setObjectName(controlName(which));
        view->setAccessibleName(screenReaderName(which));
        controls.bindList(m_model.list(which), *view);
        // Only the answer list scrolls to rows as they are added.
        if (which == ShownList::Answers) view->setNewRows(NewRows::ScrollIntoView);
        // The view has already given the input to the list, so a refresh alone shows the result.
        connect(view, &ItemListView::pupilActed, this, &MainWindow::refresh);
    }
    for (MainButton which : everyMainButton) {
        const Button& control = m_model.button(which);
        auto* button = new CommandButton(client);
        button->setObjectName(controlName(which));
        controls.bind(control, *button, roles::button,
                      [button, &control] { button->setText(control.caption()); });
        connect(button, &QPushButton::clicked, this,
                [this, which] { m_binding.handle([this, which] { m_model.pressButton(which); }); });
    }

    auto* counter = new QLabel(client);
    counter->setObjectName(QStringLiteral("counterLabel"));
    counter->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    counter->setWordWrap(true);
    controls.bind(m_model.counterLabel, *counter, roles::filled,
                  [counter, this] { counter->setText(m_model.counterLabel.caption()); });

    auto* explanation = new QPlainTextEdit(client);
    explanation->setObjectName(QStringLiteral("instructionsBox"));
    explanation->setAccessibleName(QStringLiteral("Обяснения"));
    explanation->setReadOnly(true);
    // Read-only yet selectable and in the tab order, so the text can be read from the keyboard.
    explanation->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    explanation->setFocusPolicy(Qt::StrongFocus);
    explanation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    controls.bind(m_model.instructionsBox, *explanation, roles::box, [explanation, this] {
        const QString text = toDisplayText(m_model.instructionsBox.text());
        // The text is replaced only when it differs, so each refresh does not throw away the
        // pupil's scroll position and selection.
        if (explanation->toPlainText() != text) explanation->setPlainText(text);
    });

    auto* verdict = new QLineEdit(client);
    verdict->setObjectName(QStringLiteral("verdictBox"));
    // Read as its text, "ДА" or "НЕ", not only seen as its colour.
    verdict->setAccessibleName(QStringLiteral("Проверка"));
    verdict->setReadOnly(true);
    controls.bind(m_model.verdictBox, *verdict, roles::box,
                  [verdict, this] { verdict->setText(m_model.verdictBox.text()); });

    // References into the model, so each bound content lambda reads the PictureBox itself.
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

void MainWindow::buildMenu() {
    // Top-level items that act when clicked on the bar itself.
    QAction* exit = menuBar()->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("exitAction"));
    // The program ends here; nothing is shown afterwards.
    connect(exit, &QAction::triggered, this, [this] { m_model.exitProgram(); });
    QAction* colour = menuBar()->addAction(QStringLiteral("Color"));
    colour->setObjectName(QStringLiteral("appearanceAction"));
    connect(colour, &QAction::triggered, this,
            [this] { m_binding.handle([this] { m_model.openAppearanceWindow(); }); });
    addMenuBarKey(*this);
}

void MainWindow::orderFocus() {
    // Consecutive names are chained as Tab stops, for example the left list to the right list to
    // the answers. Each name must match a child, or findChild gives null.
    const QString order[] = {controlName(ShownList::Left),     controlName(ShownList::Right),
                             controlName(ShownList::Answers),  controlName(MainButton::Record),
                             controlName(MainButton::Remove),  controlName(MainButton::Evaluate),
                             QStringLiteral("verdictBox"),     QStringLiteral("instructionsBox"),
                             controlName(MainButton::Explain), QStringLiteral("pictureBox"),
                             QStringLiteral("noPictureBox")};
    QWidget* previous = nullptr;
    for (const QString& name : order) {
        auto* widget = clientArea()->findChild<QWidget*>(name);
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void MainWindow::refresh() {
    m_binding.sync();
}

void MainWindow::showNote(const QString& text) {
    // The note label is made on the first call and found by name afterwards, so each new note
    // replaces the old text.
    auto* note = findChild<QLabel*>(QStringLiteral("resultNote"));
    if (!note) {
        note = new QLabel(this);
        note->setObjectName(QStringLiteral("resultNote"));
        note->setWordWrap(true);
        note->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        statusBar()->setSizeGripEnabled(false);
        statusBar()->addWidget(note, 1);
    }
    note->setText(text);
    // The accessible name carries the text itself, so a screen reader reads the note.
    note->setAccessibleName(text);
    // Made after the window was shown, so not shown with it.
    statusBar()->show();
    note->show();
    // The status bar now takes room at the bottom, and refitFrame runs only after it is shown.
    m_binding.refitFrame();
    // A line that appears without focus is read out only when announced.
    QAccessibleEvent changed(note, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    // The name change is sent first, then the alert, so the alert carries the new text.
    QAccessibleEvent alert(note, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window is "Exit".
    event->accept();
    // Not routed through handle, because exitProgram ends the program.
    m_model.exitProgram();
}
