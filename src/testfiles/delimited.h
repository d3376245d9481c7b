#pragma once

#include "testfile.h"

// Text lists from a spreadsheet: one pair a line (left, right, optionally one
// explanation line), fields separated by tabs, commas or semicolons and quoted
// as spreadsheets quote them, with an optional header row.

// True when some separator gives the same field count, two or more, on at
// least half of the first lines.
bool looksLikeDelimitedText(const QByteArray& bytes);

// Reads a delimited text list; the separator is told from the content.
ReadResult readDelimitedText(const QByteArray& bytes, const ReadOptions& options);
