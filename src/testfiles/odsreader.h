#pragma once

#include "testfile.h"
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
// sheets. A problem when the .ods is saved with a password or broken, or a
// sheet places a cell past its edge or holds more cells than a test could use.
Outcome<std::optional<OdsSheet>, Problem>
readOdsSheet(ZipArchive& archive, const OdsSheetWanted& wanted, QStringList& names);
