/*
 * Centres a window frame in the screen's free area, keeping its top-left corner inside it.
 */
#include "ui/screenplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint placedOnScreen(QSize frame, QRect available) {
    QRect placed(QPoint(0, 0), frame);
    placed.moveCenter(available.center());
    // A 1200-wide frame in a 1000-wide area at 0 centres at left -100 and is moved to 0.
    return {std::max(placed.left(), available.left()), std::max(placed.top(), available.top())};
}

void placeOnScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    window.move(placedOnScreen(window.frameGeometry().size(), screen->availableGeometry()));
}
