#pragma once

#include "testfile.h"

#include <optional>

// Text lists from a spreadsheet: one pair a line (left, right, optionally one
// explanation line), fields separated by tabs, commas or semicolons and quoted
// as spreadsheets quote them, with an optional header row.

// True when some separator gives the same field count, two or more, on at
// least half of the first lines.
bool looksLikeDelimitedText(const QByteArray& bytes);

// Reads a delimited text list (UTF-8). The separator is the one that splits
// the whole file's lines most steadily, unless options.separator names it; a
// tie between commas and semicolons is refused with both named.
ReadResult readDelimitedText(const QByteArray& bytes, const ReadOptions& options);

// What is wrong with a --separator value, if anything.
[[nodiscard]] std::optional<Problem> separatorChoiceProblem(const QString& separator);
