#pragma once

#include "testfiles/testfile.h"
#include "worksheet/worksheetcontent.h"

#include <QList>
#include <QString>

// The worksheet of the test in `path` (the built-in test when it is empty),
// its pictures decoded, or every problem that stops it. Needs a
// QGuiApplication.
using OpenedWorksheet = Outcome<Worksheet, QList<Problem>>;
[[nodiscard]] OpenedWorksheet openWorksheet(const QString& path, const QString& question,
                                            const ListChoice& list,
                                            const WorksheetOptions& options);
