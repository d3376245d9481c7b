#pragma once

#include <QColor>

// Contrast as the accessibility guidelines measure it: relative luminance
// from 0 (black) to 1 (white), and the ratio between two colours from 1:1 to
// 21:1. Alpha is ignored.
double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& a, const QColor& b);

// Black or white, whichever stands out more against `background`; never less
// than 4.5:1.
QColor blackOrWhite(const QColor& background);

// The least contrast a disabled caption keeps against its background. The
// floor is 3:1; the rest is headroom for anti-aliased strokes and the
// shading of a button's face.
inline constexpr double DisabledTextContrast = 3.5;

// A disabled caption: `text` faded toward `background` as far as it goes
// while it still keeps DisabledTextContrast, so that it reads as disabled and
// stays legible. Text that is already fainter than that starts from black or
// white instead.
QColor disabledText(const QColor& text, const QColor& background);
