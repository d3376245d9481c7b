#pragma once

#include <QtGlobal>

// Whether a window can be shown at all: a platform is named
// (QT_QPA_PLATFORM), or an X or Wayland display is.
bool canReachDesktop();

// Tells on the terminal that a test needs a graphical desktop; returns the
// exit status.
int noDesktop();

// While it is held, Qt's fatal complaint that no platform plugin could
// start (a display named but not reachable) ends the program with
// noDesktop()'s message instead of an abort and a core dump. Qt's own
// messages meanwhile are kept back and follow that message as details, or
// go on as usual once the guard is released.
class DesktopGuard {
public:
    DesktopGuard();
    ~DesktopGuard();
    DesktopGuard(const DesktopGuard&) = delete;
    DesktopGuard& operator=(const DesktopGuard&) = delete;

    void release();

private:
    QtMessageHandler m_previous = nullptr;
    bool m_held = true;
};
