#pragma once

#include "content/testcontent.h"
#include "testfiles/testfile.h"

// A test from a file as the test run holds its content, and the built-in
// test as a file would hold it.

// Left phrases are the pairs' left phrases then the unpaired ones, and the
// same on the right, so that pair k keeps Phrase number k on both sides.
// A missing title becomes `fallbackTitle`, missing instructions the
// built-in ones. A file that gives no layout leaves none, for the window to
// be fitted to the texts.
TestContentData toContentData(const TestFile& test, const QString& fallbackTitle);

// The built-in test (or any content) as a test file: what --export writes.
TestFile toTestFile(const TestContentData& data);
