#pragma once

#include <QString>

// How a number in an .xlsx cell is shown: as its number format makes it, in
// the program's own notation (dd.MM.yyyy, HH:mm) rather than the file's.

// What a number format shows.
enum class NumberKind { Plain, Date, Time, DateTime, Percent };

// The kind of number format `id`: a built-in one by its id, else what its
// `code` shows in its first section.
NumberKind kindOfFormat(int id, const QString& code);

// A number as a general format shows it: up to 15 significant digits.
QString numberText(double value);

// A date serial (days from the workbook's epoch, the time of day as the
// fraction) as a cell of that kind shows it; a serial no calendar reaches as
// a number.
QString serialDateText(double serial, NumberKind kind, bool date1904);
