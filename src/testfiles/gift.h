#pragma once

#include "testfiles/testfile.h"

// Quiz files in GIFT: plain text, questions separated by blank lines, each an
// optional ::title::, its text and its answers in braces. A question whose
// answers are all "=left -> right" is a test; feedback after '#' in such an
// answer becomes the pair's explanation line.

// Whether the bytes are such a file: by its name ending in .gift, else by its
// content (a ::title::, a $CATEGORY: line or an answer block in braces).
bool looksLikeGift(const QByteArray& bytes, const QString& fileName);

// Reads the matching question `options.question` names (by default the first).
// Every syntax problem in the file is reported, whichever question is chosen.
ReadResult readGift(const QByteArray& bytes, const ReadOptions& options);
