#pragma once

#include "ui/windowbinding.h"

#include <QMainWindow>

#include <functional>

class AppearanceWindowModel;

// The appearance window over its model. Pupil actions go to the model and
// then to `refresh`, which shows every open window; the main window decides
// when this one comes and goes. Its close button and Escape act as "Отказ".
class AppearanceWindow : public QMainWindow {
    Q_OBJECT
public:
    AppearanceWindow(AppearanceWindowModel& model, std::function<void()> refresh);

    WindowBinding& binding() { return m_binding; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void cancel();

    AppearanceWindowModel& m_model;
    WindowBinding m_binding;
};
