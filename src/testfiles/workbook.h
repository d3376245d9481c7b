#pragma once

#include "testfile.h"

// Workbooks as spreadsheets save them: .xlsx (Office Open XML) and .ods
// (OpenDocument). The pairs are read from one sheet with the rules of a text
// list; each cell as the spreadsheet shows it.

// True for a zip archive or an OLE compound file (a legacy .xls, or a
// workbook saved with a password): both go to readWorkbook.
bool looksLikeWorkbook(const QByteArray& bytes);

// Reads the sheet options.sheet names (a name, or a number from 1 in the
// workbook's order), or else the first sheet in the workbook's order that
// holds a pair. An archive that is no workbook, a legacy or encrypted
// workbook, and a broken one are refused with what to do.
ReadResult readWorkbook(const QByteArray& bytes, const ReadOptions& options);
