#pragma once

#include "worksheet/worksheetcontent.h"

#include <QByteArray>

class QPagedPaintDevice;

// Printing a worksheet in the program's print font. Both need a
// QGuiApplication, which may run on the offscreen platform.

// The worksheet and its key as a PDF on A4, fonts embedded.
using WorksheetPdf = Outcome<QByteArray, Problem>;
WorksheetPdf worksheetPdf(const Worksheet& sheet);

// The worksheet and its key on `device` (a printer), on its pages as set.
using Printed = Outcome<void, Problem>;
Printed printWorksheet(const Worksheet& sheet, QPagedPaintDevice& device);
