#pragma once

#include "testfile.h"

// The test in the program's own format, laid out for reading and editing by
// hand. Reading it back gives the same texts, pairs, layout and results
// folder; pictures are written as their names.
QByteArray writeTestFile(const TestFile& test);
