#pragma once

#include "testfiles/testfile.h"

// Quiz files in Moodle XML: a <quiz> of <question> elements, of which those of
// type "matching" are tests. Pictures come embedded in base64.

// Whether the bytes are such a file: their first element is <quiz>.
bool looksLikeMoodleXml(const QByteArray& bytes);

// Reads the matching question `options.question` names (by default the first).
// A document type definition is refused, so no entity is ever expanded.
ReadResult readMoodleXml(const QByteArray& bytes, const ReadOptions& options);
