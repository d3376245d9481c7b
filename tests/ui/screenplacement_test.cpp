/*
 * Checks where placedOnScreen puts a frame inside the free area of a screen: each axis is centred
 * if the frame fits along it, and otherwise starts at that axis's edge. In "fits", x = (1366 -
 * 750) / 2 = 308 and y = (768 - 490) / 2 = 139. In "wider only", x stays 0 and y = (768 - 300) / 2
 * = 234.
 */
#include "ui/screenplacement.h"

#include <gtest/gtest.h>

TEST(ScreenPlacement, CentredWhereItFitsOtherwiseFromTheTopLeftOfTheFreeArea) {
    struct Case {
        const char* name;
        QSize frame;
        QRect available;
        QPoint expected;
    };
    const Case cases[] = {
        {"fits", {750, 490}, {0, 0, 1366, 768}, {308, 139}},
        {"fits below a panel", {750, 490}, {0, 27, 1366, 741}, {308, 153}},
        // 1366 x 768 at a scale factor of 2 is 683 x 384 logical pixels.
        {"larger than the screen", {750, 490}, {0, 0, 683, 384}, {0, 0}},
        {"larger, beside a panel", {750, 490}, {48, 27, 635, 357}, {48, 27}},
        {"wider only", {750, 300}, {0, 0, 683, 768}, {0, 234}},
        {"taller only", {600, 490}, {0, 0, 1366, 384}, {383, 0}},
        {"on a second screen", {750, 490}, {1366, 0, 683, 384}, {1366, 0}},
    };
    // SCOPED_TRACE adds the case's name to any failure, so a failing row can be told from the
    // others.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placedOnScreen(c.frame, c.available), c.expected);
    }
}
