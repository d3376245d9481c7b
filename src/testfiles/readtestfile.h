#pragma once

#include "testfile.h"

// Reads a test file of any known format: refuses files over 64 MiB and text
// that is not UTF-8 (a byte-order mark is dropped), tells the format from the
// content (and from the file name where the content fits several), reads it
// and checks the test. Never throws.
ReadResult readTestFile(const QByteArray& bytes, const ReadOptions& options,
                        const FileLookup& files);
