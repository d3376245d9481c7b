#pragma once

#include "testfile.h"

#include <optional>

// Reads a test file of any known format: refuses files over 64 MiB, reads a
// workbook (.xlsx, .ods) by its sheet, decodes text from UTF-8, UTF-16 or a
// legacy code page (told by a detector or named in options.encoding), tells
// the format from the content (and from the file name where the content fits
// several), reads it and checks the test. Never throws.
ReadResult readTestFile(const QByteArray& bytes, const ReadOptions& options,
                        const FileLookup& files);

// The first thing wrong with how a list is to be read (--columns, --header,
// --separator, --encoding) whatever the file holds, if anything.
[[nodiscard]] std::optional<Problem> listChoiceProblem(const ListChoice& choice);
