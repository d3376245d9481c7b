#pragma once

#include "ui/windowbinding.h"

#include <QWidget>

#include <functional>

class PictureWindowModel;

// The picture window: a tool window with only a close button, no task-bar
// entry and no owner, showing the display box at its top-left corner.
class PictureWindow : public QWidget {
    Q_OBJECT
public:
    // `closedByPupil` runs when the pupil closes the window, then `refresh`.
    PictureWindow(PictureWindowModel& model, std::function<void()> refresh,
                  std::function<void()> closedByPupil);

    WindowBinding& binding() { return m_binding; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> m_closedByPupil;
    WindowBinding m_binding;
};
