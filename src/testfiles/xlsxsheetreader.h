#pragma once

#include "workbooksheet.h"
#include "xlsxbook.h"

class ZipArchive;

// The rows of one worksheet of an .xlsx, each cell as the spreadsheet shows
// it, the rows of a table's header marked. Refuses a sheet the archive lacks,
// a cell past the sheet's edge and more cells than a test could use.
WorkbookSheet readXlsxSheet(ZipArchive& archive, const XlsxBook& book, const XlsxSheetRef& sheet);
