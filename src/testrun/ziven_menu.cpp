#include "testrun/ziven.h"

void Ziven::Izhod_Click() {
    trace("Izhod_Click", 0);
    if (m_listener) m_listener->leaving();
    m_programEnd.endNow();
}

void Ziven::openAppearanceWindow() {
    trace("openAppearanceWindow", 0);
    // One appearance window at a time: an open one only comes to the front,
    // so what the pupil has mixed in it is not reloaded.
    if (AppearanceWindowModel* open = appearanceWindow()) {
        open->raise();
        return;
    }
    const AppearanceTargets targets{this, {&Slowo[0], &Slowo[1], &Slowo[2]}, &Prowerka[0], &Ndapis};
    m_appearance = std::make_unique<AppearanceWindowModel>(appearanceRecord, targets, m_fonts);
    ++m_appearanceGeneration;
    m_appearance->loadRecord();
    m_appearance->setVisible(true);
}

AppearanceWindowModel* Ziven::appearanceWindow() const {
    if (!m_appearance || m_appearance->isClosed()) return nullptr;
    return m_appearance.get();
}
