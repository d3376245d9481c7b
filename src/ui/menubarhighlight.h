#pragma once

class QMenuBar;

// Makes the bar fill the item the keyboard or the mouse is on with the
// selection colour, as it does for an item whose menu is open; without it
// the item that F10 selects looks like any other. Where the selection colour
// would stand out less than 3:1 from the bar, black or white is used.
void highlightSelectedMenuItem(QMenuBar& bar);
