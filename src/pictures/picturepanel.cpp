#include "pictures/picturepanel.h"

#include "core/values.h"

namespace {

// Only the questions the window has a picture box for can have a picture.
bool isQuestion(const Ziven_Graphika& window, int p) {
    return p >= 1 && static_cast<std::size_t>(p) < window.Graphika.size();
}

} // namespace

PicturePanel::PicturePanel(std::array<PictureBox, 2>& grafika, const PictureContentData& content)
    : m_grafika(grafika), m_content(content) {
    m_grafika[1].setPicture(m_content.noPicture);
}

Ziven_Graphika& PicturePanel::ensureWindow() {
    if (!m_window) {
        m_window = std::make_unique<Ziven_Graphika>(m_content);
        ++m_generation;
    }
    return *m_window;
}

void PicturePanel::Show_Pictures(int p) {
    Ziven_Graphika& window = ensureWindow();
    // Only a question with a box, and a flag that is a number, can have a
    // picture; anything else shows the no-picture image rather than failing.
    bool hasPicture = false;
    if (isQuestion(window, p)) {
        const std::optional<double> flag = strictNumber(window.Spis_graf[0].item(p));
        hasPicture = flag.has_value() && *flag != 0.0;
    }
    if (!hasPicture) {
        m_grafika[0].setPicture(m_grafika[1].picture());
    } else {
        // A picture made smaller for the panel where it would not fit.
        const PictureRef& panelPicture = m_content.panelPictures.value(p);
        m_grafika[0].setPicture(
            panelPicture ? panelPicture : window.Graphika[static_cast<std::size_t>(p)].picture());
    }
    window.setVisible(false);
}

void PicturePanel::Grafika_Click(std::int16_t currentPhrase) {
    Ziven_Graphika& window = ensureWindow();
    const int n = currentPhrase;
    // Before any selection n is 0 and reads the title, which gives 0.
    if (!isQuestion(window, n) || numericParse(window.Spis_graf[0].item(n)) <= 0.0) return;
    const PictureBox& source = window.Graphika[static_cast<std::size_t>(n)];
    PictureBox& display = window.Graphika[0];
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
