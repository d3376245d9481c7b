/*
 * Keeps a Qt window in step with its window model. The constructor sets the window's flags and
 * makes the client area. After that, each handle() runs an input and then the shared refreshAll.
 * sync() redraws the frame only when the model's revision has moved, then syncs the controls and
 * visibility, and raises the window when the raise count has moved. It then follows every owned
 * window: it builds the window when its model appears and drops it when the model goes or is made
 * afresh. Once detach() has run, handle() and sync() do nothing.
 */
#include "ui/windowbinding.h"

#include "ui/focusring.h"

#include "ui/units.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

namespace {

// Tool windows get Qt::Tool; every other kind is an ordinary window that also has a system menu.
Qt::WindowFlags flagsFor(WindowKind kind) {
    // A fixed-size window: a caption and a close button, nothing to resize
    // or minimise it with.
    const Qt::WindowFlags fixed =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (kind == WindowKind::Tool) return Qt::Tool | fixed;
    return Qt::Window | fixed | Qt::WindowSystemMenuHint;
}

} // namespace

WindowBinding::WindowBinding(const WindowModel& model, QWidget& window, WindowKind kind,
                             std::function<void()> refreshAll)
    : m_model(model), m_window(window), m_kind(kind), m_refreshAll(std::move(refreshAll)),
      m_client(new QWidget(&window)) {
    window.setWindowFlags(flagsFor(kind));
    // Only the main window's going ends the program.
    if (kind != WindowKind::Main) window.setAttribute(Qt::WA_QuitOnClose, false);
    // Qt paints the palette's Window colour, which syncFrame sets from the model, only while
    // auto-fill is on.
    m_client->setAutoFillBackground(true);
    // Only a QMainWindow takes the client as its central widget and has a menu bar; for any other
    // widget m_menuBar stays null, so syncFrame adds no menu height.
    if (auto* mainWindow = qobject_cast<QMainWindow*>(&window)) {
        mainWindow->setCentralWidget(m_client);
        m_menuBar = mainWindow->menuBar();
    }
    showFocusRing(window);
}

// Owned windows let go of their models before this window's controls do; the owned QWidgets
// themselves are destroyed afterwards with m_owned.
WindowBinding::~WindowBinding() {
    for (const auto& owned : m_owned)
        if (owned->binding) owned->binding->detach();
    m_controls.detach();
}

void WindowBinding::handle(const std::function<void()>& input) const {
    // A window dropped by dropLater may still get events before deleteLater runs, so a detached
    // binding ignores them.
    if (!m_attached) return;
    if (input) input();
    if (m_refreshAll) m_refreshAll();
}

void WindowBinding::sync() {
    if (!m_attached) return;
    syncFrame();
    m_controls.sync();
    syncVisibility();
    bringToFront();
    for (const auto& owned : m_owned)
        follow(*owned);
}

void WindowBinding::detach() {
    m_controls.detach();
    m_attached = false;
}

void WindowBinding::syncFrame() {
    // The window is refitted only when the model's revision differs from the one last shown, so an
    // input that changes nothing leaves the frame alone.
    if (m_shownRevision == m_model.revision()) return;
    m_shownRevision = m_model.revision();

    m_window.setWindowTitle(m_model.caption());
    QPalette palette = QApplication::palette(m_client);
    if (const auto background = m_model.background())
        palette.setColor(QPalette::Window, toQColor(*background));
    m_client->setPalette(palette);
    m_client->setAutoFillBackground(true);

    // The menu bar, where there is one, sits above the client area.
    const int width = toPixels(m_model.clientWidth());
    const int height = toPixels(m_model.clientHeight());
    m_client->setFixedSize(width, height);
    int menuHeight = 0;
    if (m_menuBar) {
        // Where heightForWidth gives no positive height, the bar's size hint is used instead.
        menuHeight = m_menuBar->heightForWidth(width);
        if (menuHeight <= 0) menuHeight = m_menuBar->sizeHint().height();
    }
    // A status bar, where one was shown, sits below it.
    int statusHeight = 0;
    // Only a direct child status bar that is not hidden adds to the height.
    if (const auto* bar = m_window.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        bar && !bar->isHidden()) {
        statusHeight = bar->heightForWidth(width);
        if (statusHeight <= 0) statusHeight = bar->sizeHint().height();
    }
    // Example: a 300×200 pixel client with a 22-pixel menu bar and no status bar gives a fixed
    // window of 300×222.
    m_window.setFixedSize(width, height + menuHeight + statusHeight);
}

void WindowBinding::refitFrame() {
    // Setting the shown revision one past the model's makes the check in syncFrame fail, so the
    // frame is fitted again although the model did not change.
    m_shownRevision = m_model.revision() + 1;
    syncFrame();
}

void WindowBinding::syncVisibility() {
    // The main window is shown by whoever made it, so its visibility is left alone here.
    if (m_kind == WindowKind::Main) return;
    if (m_model.isVisible() && !m_window.isVisible()) {
        m_window.show();
        m_window.raise();
        // Only secondary windows take the keyboard focus as they appear; tool windows come up
        // without it.
        if (m_kind == WindowKind::Secondary) m_window.activateWindow();
    } else if (!m_model.isVisible() && m_window.isVisible()) {
        m_window.hide();
    }
}

void WindowBinding::bringToFront() {
    // Each change of the model's raise count raises the window once. The count is recorded even
    // when a hidden tool window is skipped, so that request is not replayed once it is shown.
    if (m_shownRaises == m_model.raiseCount()) return;
    m_shownRaises = m_model.raiseCount();
    if (m_kind == WindowKind::Tool && !m_window.isVisible()) return;
    m_window.raise();
    if (m_kind != WindowKind::Tool) m_window.activateWindow();
}

// Drops the window when its model has gone or its generation moved. It then builds a new one in
// the same pass if a model exists, so a fresh model replaces the old window at once. make fills
// owned.binding, which is synced here along with this window.
void WindowBinding::follow(Owned& owned) {
    const bool exists = owned.exists();
    const std::uint64_t generation = owned.generation();
    if (owned.window && (!exists || generation != owned.shownGeneration)) dropLater(owned);
    if (exists && !owned.window) {
        owned.window = owned.make(owned.binding);
        owned.shownGeneration = generation;
    }
    if (owned.binding) owned.binding->sync();
}

void WindowBinding::dropLater(Owned& owned) {
    // The binding lets go of its model before the window goes. release() gives up the unique_ptr's
    // ownership, so only deleteLater deletes the widget.
    owned.binding->detach();
    owned.binding = nullptr;
    owned.window->hide();
    owned.window.release()->deleteLater();
}

// Example: indexedName("Slowo", 2) gives "Slowo(2)".
QString indexedName(const char* name, std::size_t index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}
