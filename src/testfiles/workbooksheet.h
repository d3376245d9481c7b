#pragma once

#include "table.h"
#include "testfile.h"

#include <optional>

// The rows of a workbook sheet as both kinds of workbook fill them, and the
// limits every sheet keeps.

inline constexpr int maxSheetRows = 1048576;
inline constexpr int maxSheetColumns = 16384;
// Cells with a value: a test has at most 32767 pairs, three cells each.
inline constexpr qsizetype maxSheetCells = 3 * 32767 + 1000;

// A sheet's rows with a value, each with what may make it a header row. Each
// row's cells are in column order, one a column.
class WorkbookSheet {
public:
    // Adds row `number` (from 1), sorting its cells and keeping the last of
    // cells that claim the same column. `bold`: every cell with a value is
    // bold; `tableHeader`: the row is the header row of a table.
    void addRow(int number, TableRow row, bool bold, bool tableHeader);
    // Puts the rows in order of number (a well-made file has them so already).
    void sortRows();

    const QList<TableRow>& rows() const { return rows_; }
    // The rows, the first with a value marked as a header when it is a
    // table's header row, or bold above a row that is not.
    QList<TableRow> rowsWithHeaderStyle() &&;

private:
    QList<TableRow> rows_;
    QList<bool> bold_;        // per row
    QList<bool> tableHeader_; // per row
};

// Counts a sheet's cells with a value as they are read.
class CellCounter {
public:
    // A problem once there are more than a test could use.
    [[nodiscard]] std::optional<Problem> add();

private:
    qsizetype cells_ = 0;
};

// "Лист1!B7" for row 6 and column 1 (both from 0).
QString cellName(const QString& sheet, int row, int column);

// The problem of a cell `reference` past the last row or column a sheet has.
Problem outsideSheet(const QString& sheet, QStringView reference);
