#pragma once

#include "testfile.h"

inline constexpr int maxPhrasesPerSide = 32767;
inline constexpr int maxPhraseLength = 1000; // characters (code points)

enum class Completeness {
    Whole,  // the reader understood the whole file
    Partial // parts of the file could not be read: an empty side is no news then
};

// The rules every test meets whatever format it came in: each side has a
// phrase and not too many, no phrase is empty or too long, a text stands once
// on its side (several pairs may share a right text), and unpaired phrases
// stand on one side only. Returns every problem found, in no special order.
QList<Problem> checkTest(const TestFile& test, Completeness completeness = Completeness::Whole);
