#pragma once

#include "testfile.h"

#include <optional>

// The rows of a list as a spreadsheet holds them, whether they came from a
// text list or a workbook sheet, and how they become a test: which columns
// hold the pair and the explanation, whether the first row is a header.

struct TableCell {
    int column = 0; // from 0
    QString text;   // never empty: empty cells are left out
    SourcePlace place;
};

struct TableRow {
    QList<TableCell> cells;      // in column order
    int number = 0;              // as the user counts rows: a sheet's row, a list's line
    bool styledAsHeader = false; // bold, or the header row of a table
};

// How columns are named to the user: 1, 2, 3 in a text list, A, B, C in a sheet.
enum class ColumnNames { Numbers, Letters };

// "A" for 0, "AB" for 27.
QString columnLetters(int column);
// The column a spreadsheet's letters name (from 0), or -1.
int columnFromLetters(QStringView letters);

// Makes the test of `rows`, choosing the columns and the header row from the
// rows unless `options` names them (columns, header). The result's notes say
// which were used.
ReadResult readTable(const QList<TableRow>& rows, const ReadOptions& options, ColumnNames names,
                     const QString& format);

// Whether any row holds a value in two columns: the least a sheet needs to
// hold a pair.
bool holdsAPair(const QList<TableRow>& rows);

// What is wrong with a --columns or --header value whatever the file holds,
// if anything.
[[nodiscard]] std::optional<Problem> columnsChoiceProblem(const QString& columns);
[[nodiscard]] std::optional<Problem> headerChoiceProblem(const QString& header);
