#pragma once

#include "testfiles/testfile.h"

#include <QString>

// The typeface worksheets are printed in, DejaVu Sans, loaded from its own
// files rather than asked of fontconfig: the Cyrillic prints the same on
// every machine, and the PDF embeds exactly these faces.

// The family name of the loaded faces, or what is missing and how to get it.
// Loads once; needs a QGuiApplication.
using PrintFont = Outcome<QString, Problem>;
PrintFont loadPrintFont();
