/*
 * Collects a sheet's rows in the order a reader meets them. It keeps three parallel lists, filled
 * index for index by addRow, and can put them in row order. rowsWithHeaderStyle decides whether
 * the first row with cells is styled as a header. It also counts cells against a test's limit and
 * builds cell names and out-of-sheet problems.
 */
#include "workbooksheet.h"

#include "workbookproblems.h"

#include <algorithm>
#include <numeric>

void WorkbookSheet::addRow(int number, TableRow row, bool bold, bool tableHeader) {
    std::stable_sort(row.cells.begin(), row.cells.end(),
                     [](const TableCell& a, const TableCell& b) { return a.column < b.column; });
    // Walks back from the end, so of two neighbouring cells in the same column the earlier one is
    // removed. After the stable sort this keeps the cell read last: columns 2a, 0, 2b sort to 0,
    // 2a, 2b and end as 0, 2b.
    for (qsizetype i = row.cells.size() - 1; i > 0; --i) {
        if (row.cells[i - 1].column == row.cells[i].column) row.cells.removeAt(i - 1);
    }
    row.number = number;
    rows_ += std::move(row);
    bold_ += bold;
    tableHeader_ += tableHeader;
}

void WorkbookSheet::sortRows() {
    QList<qsizetype> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    if (std::is_sorted(rows_.cbegin(), rows_.cend(),
                       [](const TableRow& a, const TableRow& b) { return a.number < b.number; }))
        return;
    // Sorts indexes rather than rows so that bold_ and tableHeader_ follow their rows. The sort is
    // stable, so rows with the same number keep the order they were read in.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return rows_[a].number < rows_[b].number; });
    WorkbookSheet sorted;
    for (const qsizetype i : order)
        sorted.addRow(rows_[i].number, rows_[i], bold_[i], tableHeader_[i]);
    *this = std::move(sorted);
}

QList<TableRow> WorkbookSheet::rowsWithHeaderStyle() && {
    qsizetype first = -1;
    qsizetype second = -1;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (rows_[i].cells.isEmpty()) continue;
        if (first < 0) {
            first = i;
        } else {
            second = i;
            break;
        }
    }
    if (first >= 0) {
        // A lone row is a header when it is bold. Otherwise bold counts only when the next row
        // with cells is not bold, so a sheet whose rows are all bold gets no header from bolding.
        rows_[first].styledAsHeader =
            tableHeader_[first] || (bold_[first] && (second < 0 || !bold_[second]));
    }
    return std::move(rows_);
}

std::optional<Problem> CellCounter::add() {
    if (++cells_ <= maxSheetCells) return std::nullopt;
    return Problem{{},
                   QStringLiteral("Листът има повече от %1 попълнени клетки, а тестът може да "
                                  "има най-много %2 двойки.")
                       .arg(maxSheetCells)
                       .arg(32767),
                   QStringLiteral("Изберете друг лист с --sheet или разделете теста на няколко.")};
}

QString cellName(const QString& sheet, int row, int column) {
    // Row and column count from 0: row 6, column 1 on sheet S gives "S!B7".
    return sheet + u'!' + columnLetters(column) + QString::number(row + 1);
}

Problem outsideSheet(const QString& sheet, QStringView reference) {
    return {{0, 0, QStringLiteral("%1!%2").arg(sheet, reference)},
            QStringLiteral("Клетка %1 е извън листа: листът има най-много %2 реда и колони до XFD.")
                .arg(reference)
                .arg(maxSheetRows),
            QStringLiteral("Файлът не е записан както трябва. ") + saveAsWorkbook()};
}
