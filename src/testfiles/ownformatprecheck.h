#pragma once

#include "testfile.h"

#include <optional>

// A walk over a test of the own format (valid UTF-8) before the TOML parser
// sees it, for what the parser would report badly or not survive.

// The most parts a dotted key may have, and the deepest brackets ("[", "{")
// may nest. The format's own keys are one word and its lists one level, and
// hand-written TOML seldom goes past three; 32 of each keeps the parser's
// tree (and its recursive walks over it) near a thousand levels deep at
// most (a 32-part key in each of 32 nested inline tables), well within the
// stack even of a sanitizer build.
inline constexpr int maxKeyParts = 32;
inline constexpr int maxNesting = 32;

// The first problem found, placed at its line and column: a letter outside
// quotes that is not ASCII, a backslash that escapes no ASCII letter, a key
// of more than maxKeyParts parts, or brackets nested deeper than maxNesting.
[[nodiscard]] std::optional<Problem> problemBeforeParsing(const QByteArray& bytes);
