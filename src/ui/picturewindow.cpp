#include "ui/picturewindow.h"

#include "pictures/ziven_graphika.h"
#include "ui/pictureboxwidget.h"

#include <QCloseEvent>

PictureWindow::PictureWindow(Ziven_Graphika& model, std::function<void()> refresh,
                             std::function<void()> closedByPupil)
    : m_closedByPupil(std::move(closedByPupil)),
      m_binding(model, *this, WindowKind::Tool, std::move(refresh)) {
    const PictureBox& control = model.Graphika[0];
    auto* display = new PictureBoxWidget(&m_binding.client());
    display->setObjectName(QStringLiteral("Graphika(0)"));
    display->setAccessibleName(QStringLiteral("Увеличена картина"));
    m_binding.controls().bind(control, *display, roles::filled,
                              [display, &control] { display->setPicture(control.picture()); });
}

void PictureWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    m_binding.handle(m_closedByPupil);
}
