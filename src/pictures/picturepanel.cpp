#include "pictures/picturepanel.h"

#include "core/values.h"

namespace {

// Only the questions the window has a picture box for can have a picture.
bool isQuestion(const PictureWindowModel& window, int p) {
    return p >= 1 && p <= window.questionCount();
}

} // namespace

PicturePanel::PicturePanel(PictureBox& pictureBox, PictureBox& noPictureBox,
                           const PictureContentData& content)
    : m_pictureBox(pictureBox), m_noPictureBox(noPictureBox), m_content(content) {
    m_noPictureBox.setPicture(m_content.noPicture);
}

PictureWindowModel& PicturePanel::ensureWindow() {
    if (!m_window) {
        m_window = std::make_unique<PictureWindowModel>(m_content);
        ++m_generation;
    }
    return *m_window;
}

void PicturePanel::showPictures(int p) {
    PictureWindowModel& window = ensureWindow();
    // Only a question with a box, and a flag that is a number, can have a
    // picture; anything else shows the no-picture image rather than failing.
    bool hasPicture = false;
    if (isQuestion(window, p)) {
        const std::optional<double> flag = strictNumber(window.pictureFlags.item(p));
        hasPicture = flag.has_value() && *flag != 0.0;
    }
    if (!hasPicture) {
        m_pictureBox.setPicture(m_noPictureBox.picture());
    } else {
        // A picture made smaller for the panel where it would not fit.
        const PictureRef& panelPicture = m_content.panelPictures.value(p);
        m_pictureBox.setPicture(panelPicture ? panelPicture : window.questionBox(p).picture());
    }
    window.setVisible(false);
}

void PicturePanel::openPicture(std::int16_t phrase) {
    PictureWindowModel& window = ensureWindow();
    const int n = phrase;
    // Before any selection n is 0 and reads the title, which gives 0.
    if (!isQuestion(window, n) || numericParse(window.pictureFlags.item(n)) <= 0.0) return;
    const PictureBox& source = window.questionBox(n);
    PictureBox& display = window.displayBox;
    display.setWidth(source.rect().width);
    display.setHeight(source.rect().height);
    display.setPicture(source.picture());
    window.setOuterWidth(source.rect().width + PictureWindowFrameWidth);
    window.setOuterHeight(source.rect().height + PictureWindowFrameHeight);
    window.setVisible(true);
    window.raise();
}

void PicturePanel::windowClosed() {
    m_window.reset();
}
