#pragma once

#include "testfile.h"

// What the workbook reader tells of a workbook it cannot read, where more
// than one of its parts tells it.

// Ends reading with a problem; caught at the reader's interface.
struct Refusal {
    Problem problem;
};

[[noreturn]] void refuse(const QString& what, const QString& fix, SourcePlace place = {});

// The fix for a workbook saved in a way the program does not read.
QString saveAsWorkbook();

// The workbook is damaged: `what` says where.
[[noreturn]] void broken(const QString& what);
