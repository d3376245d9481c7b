#pragma once

#include "testfile.h"

// The program's own format: TOML written by hand, extension .ziven. Its
// layout is described in docs/test-format.md.

inline constexpr int ownFormatVersion = 1; // the newest version this reader knows
inline constexpr char ownFormatVersionKey[] = "ziven_format";

// True when a line sets the version key: no other format has it.
bool looksLikeOwnFormat(const QByteArray& bytes);

// Reads a test of the own format; pictures are looked up through `files`.
ReadResult readOwnFormat(const QByteArray& bytes, const ReadOptions& options,
                         const FileLookup& files);
