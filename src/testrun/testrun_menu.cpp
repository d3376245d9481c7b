#include "testrun/testrun.h"

void TestRun::exitProgram() {
    trace("exitProgram", 0);
    if (m_listener) m_listener->leaving(outcome());
    m_programEnd.endNow();
}

void TestRun::openAppearanceWindow() {
    trace("openAppearanceWindow", 0);
    // One appearance window at a time: an open one only comes to the front,
    // so what the pupil has mixed in it is not reloaded.
    if (AppearanceWindowModel* open = appearanceWindow()) {
        open->raise();
        return;
    }
    const AppearanceTargets targets{
        this, {&leftList, &rightList, &answerList}, &instructionsBox, &counterLabel};
    m_appearance = std::make_unique<AppearanceWindowModel>(appearanceRecord, targets, m_fonts);
    ++m_appearanceGeneration;
    m_appearance->loadRecord();
    m_appearance->setVisible(true);
}

AppearanceWindowModel* TestRun::appearanceWindow() const {
    if (!m_appearance || m_appearance->isClosed()) return nullptr;
    return m_appearance.get();
}
