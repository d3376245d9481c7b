#pragma once

#include "testfile.h"
#include "workbooksheet.h"
#include "xlsxbook.h"

class ZipArchive;

// The rows of one worksheet of an .xlsx, each cell as the spreadsheet shows
// it, the rows of a table's header marked; a problem when the sheet is broken
// or missing, places a cell past the sheet's edge or holds more cells than a
// test could use.
Outcome<WorkbookSheet, Problem> readXlsxSheet(ZipArchive& archive, const XlsxBook& book,
                                              const XlsxSheetRef& sheet);
