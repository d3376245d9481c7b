#pragma once

#include "core/controls.h"
#include "pictures/picturecontent.h"
#include "pictures/picturewindowmodel.h"

#include <cstdint>
#include <memory>

// The size of the panel's picture boxes in the main window, in twips.
inline constexpr int PanelWidth = 1575;
inline constexpr int PanelHeight = 1335;

// The main window's picture panel and the picture window it opens. The panel
// boxes belong to the main window; the picture window is created on first
// use, and made afresh after the pupil closes it.
class PicturePanel {
public:
    // `pictureBox` shows a question's picture; `noPictureBox` holds the
    // image shown for a question without one.
    PicturePanel(PictureBox& pictureBox, PictureBox& noPictureBox,
                 const PictureContentData& content);

    // Shows question p's picture, or the no-picture image, in the panel and
    // hides the picture window (creating it hidden the first time).
    void showPictures(int p);
    // Opens the picture window for question `phrase` when its flag is above 0.
    void openPicture(std::int16_t phrase);

    // The picture window, or nullptr when it does not exist.
    PictureWindowModel* window() const { return m_window.get(); }
    // Grows each time a new picture window is made, so a view can tell a
    // fresh window from the old one.
    std::uint64_t windowGeneration() const { return m_generation; }
    // The pupil closed the picture window: it is gone until next needed.
    void windowClosed();

private:
    PictureWindowModel& ensureWindow();

    PictureBox& m_pictureBox;
    PictureBox& m_noPictureBox;
    const PictureContentData& m_content;
    std::unique_ptr<PictureWindowModel> m_window;
    std::uint64_t m_generation = 0;
};
