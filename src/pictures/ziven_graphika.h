#pragma once

#include "core/controls.h"
#include "pictures/picturecontent.h"

#include <array>
#include <deque>

// The picture window's title bar and thin border: a window opened for a box
// of w x h twips has an outer size of w + this width by h + this height.
inline constexpr int PictureWindowFrameWidth = 100;
inline constexpr int PictureWindowFrameHeight = 250;

// The picture window: one hidden box a question holding its picture, the
// flags list, and the display box at the top-left corner. A fixed tool window
// with only a close button; it has no behaviour of its own.
class Ziven_Graphika : public WindowModel {
public:
    explicit Ziven_Graphika(const PictureContentData& content);

    // Spis_graf(0): item 0 a title, item k the picture flag of question k.
    std::array<ItemList, 1> Spis_graf;
    // Graphika(0) the display box; Graphika(k) question k's picture, for
    // every question the content has a picture box for. (Boxes are not
    // movable, hence a deque.)
    std::deque<PictureBox> Graphika;
};
