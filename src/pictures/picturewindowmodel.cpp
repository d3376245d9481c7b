#include "pictures/picturewindowmodel.h"

PictureWindowModel::PictureWindowModel(const PictureContentData& content) {
    setCaption(pictureWindowAddress() + QStringLiteral(" - Ziven picture"));
    setClientSize(11880, 8490);
    // Title bar and thin border: opening for a box of w x h takes an outer
    // size of w + 100 by h + 250, which leaves the box the whole client area.
    setFrame(PictureWindowFrameWidth, PictureWindowFrameHeight);
    setVisible(false);

    pictureFlags.addMany(content.flags);

    displayBox.setRect({0, 0, 1695, 1815});
    for (qsizetype k = 1; k < content.pictures.size(); ++k) {
        PictureBox& box = m_questionBoxes.emplace_back();
        box.setVisible(false);
        box.setRect({0, 0, content.widths.value(k), content.heights.value(k)});
        box.setPicture(content.pictures[k]);
    }
}
