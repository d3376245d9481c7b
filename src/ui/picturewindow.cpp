/*
 * Builds the picture window's one control, a picture box bound to the model's display box. A close
 * by the pupil is passed through the binding, which runs the closedByPupil callback.
 */
#include "ui/picturewindow.h"

#include "pictures/picturewindowmodel.h"
#include "ui/pictureboxwidget.h"

#include <QCloseEvent>

PictureWindow::PictureWindow(PictureWindowModel& model, std::function<void()> refresh,
                             std::function<void()> closedByPupil)
    : m_closedByPupil(std::move(closedByPupil)),
      m_binding(model, *this, WindowKind::Tool, std::move(refresh)) {
    const PictureBox& control = model.displayBox;
    auto* display = new PictureBoxWidget(&m_binding.client());
    display->setObjectName(QStringLiteral("displayBox"));
    display->setAccessibleName(QStringLiteral("Увеличена картина"));
    // The lambda copies the box's current picture into the widget each time the binding runs it.
    m_binding.controls().bind(control, *display, roles::filled,
                              [display, &control] { display->setPicture(control.picture()); });
}

void PictureWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    m_binding.handle(m_closedByPupil);
}
