#pragma once

#include "core/outcome.h"
#include "testfiles/testfile.h"

#include <QString>

// A test from any file as an editable file of the program's own format.

// `test` as it is to be written: a missing title becomes `fallbackTitle`
// (a list's or workbook's file name), missing instructions the built-in
// ones, a relative results folder is made absolute from `sourceFolder`, and
// each picture gets a name inside the folder it will be copied to.
TestFile exportable(TestFile test, const QString& fallbackTitle, const QString& sourceFolder);

// Writes `test` to `target` ("-": standard output) with its pictures
// copied beside it under their names, each file whole. Nothing is written
// when the target, or a picture of other bytes under the same name, exists
// already, unless `replace`. Returns why not, in Bulgarian.
Outcome<void, QString> writeExport(const TestFile& test, const QString& target, bool replace);
