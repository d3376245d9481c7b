#pragma once

#include "core/controls.h"
#include "core/twips.h"

#include <QColor>
#include <QFont>
#include <QRect>

// The model measures in twips and Colour values; Qt in logical pixels and
// QColor.
QRect toPixels(const Rect& rect);
QColor toQColor(Colour colour);
QFont toQFont(const Font& font);
// Text boxes keep CR LF line ends; Qt breaks lines at LF alone.
QString toDisplayText(const QString& text);
