#pragma once

#include <cmath>

// The model measures in twips, the screen in logical pixels: 1440 twips an
// inch at 96 logical dots an inch is 15 twips a pixel.
inline constexpr int TwipsPerPixel = 15;

// Rounded to the nearest pixel, halves away from zero.
inline int toPixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixel));
}
