#pragma once

#include "testfile.h"

// What the workbook reader tells of a workbook it cannot read, where more
// than one of its parts tells it.

// The workbook is damaged: `what` says where.
Problem brokenWorkbook(const QString& what);

// The workbook is saved with a password.
Problem encryptedWorkbook();

// The fix for a workbook saved in a way the program does not read.
QString saveAsWorkbook();
