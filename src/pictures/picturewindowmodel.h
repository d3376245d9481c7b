#pragma once

#include "core/controls.h"
#include "pictures/picturecontent.h"

#include <deque>

// The picture window's title bar and thin border: a window opened for a box
// of w x h twips has an outer size of w + this width by h + this height.
inline constexpr int PictureWindowFrameWidth = 100;
inline constexpr int PictureWindowFrameHeight = 250;

// The picture window: the flags list, one hidden box a question holding its
// picture, and the display box at the top-left corner. A fixed tool window
// with only a close button; it has no behaviour of its own.
class PictureWindowModel : public WindowModel {
public:
    explicit PictureWindowModel(const PictureContentData& content);

    // Item 0 a title, item k the picture flag of question k.
    ItemList pictureFlags;
    // The only box ever shown.
    PictureBox displayBox;

    // The questions that have a box of their own: 1 to questionCount().
    int questionCount() const { return static_cast<int>(m_questionBoxes.size()); }
    // Question k's hidden box: its picture and the size to show it at.
    const PictureBox& questionBox(int k) const {
        return m_questionBoxes[static_cast<std::size_t>(k - 1)];
    }

private:
    std::deque<PictureBox> m_questionBoxes; // boxes are not movable
};
