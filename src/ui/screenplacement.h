#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the top-left corner of a window frame of `frame` size goes in the
// free area `available` of its screen: centred, except that a frame larger
// than the area starts at the area's top or left edge, so that its title bar
// and menu bar stay on the screen.
QPoint placedOnScreen(QSize frame, QRect available);

// Moves a top-level window there on the primary screen.
void placeOnScreen(QWidget& window);
