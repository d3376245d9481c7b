#pragma once

class QWidget;

// Width of each of the focus ring's two bands, in logical pixels.
inline constexpr int FocusRingBand = 2;

// From now on the control of `window` that has the keyboard focus wears a
// two-band ring: an outer band just outside the control, black or white
// against what surrounds it, and an inner band just inside its edge, black
// or white against the control's own background. Whatever colours the pupil
// mixes, each band stands out from what it borders. The menu bar marks its
// own selected item instead.
void showFocusRing(QWidget& window);
