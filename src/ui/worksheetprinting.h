#pragma once

#include "testfiles/testfile.h"
#include "worksheet/worksheetcontent.h"

#include <QList>
#include <QString>

struct CommandLine;

// The worksheet of the test in `path` (the built-in test when it is empty),
// its pictures decoded, or every problem that stops it. Needs a
// QGuiApplication.
using OpenedWorksheet = Outcome<Worksheet, QList<Problem>>;
OpenedWorksheet openWorksheet(const QString& path, const QString& question, const ListChoice& list,
                              const WorksheetOptions& options);

// The launcher's "Печат на тест…": asks for the test (unless the command
// line names one) and prints its worksheet and key through the system's
// print dialog, which can also save a PDF. Needs a QApplication; returns the
// exit status.
int printThroughDialog(const CommandLine& line);
