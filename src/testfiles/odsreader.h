#pragma once

#include "workbooksheet.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ZipArchive;

// The sheets of an .ods, read in the workbook's order from its one content
// part, each cell as the spreadsheet shows it. Repeated rows and cells are
// counted, never expanded.

struct OdsSheet {
    QString name;
    WorkbookSheet sheet;
};

// Whether the caller takes sheet `index` (from 0) called `name`: asked first
// without its rows (nullptr), so that a sheet it passes over is not read, and
// then with them.
using OdsSheetWanted =
    std::function<bool(int index, const QString& name, const WorkbookSheet* sheet)>;

// The first sheet `wanted` takes, if any; `names` gathers the names of all
// sheets. Refuses an .ods saved with a password, a broken one, a cell past
// the sheet's edge and more cells than a test could use.
std::optional<OdsSheet> readOdsSheet(ZipArchive& archive, const OdsSheetWanted& wanted,
                                     QStringList& names);
