#pragma once

#include "testfile.h"

#include <QByteArrayView>

#include <optional>

// Checks on the raw bytes of a test file that come before any format is
// told apart: every format the program reads is UTF-8 text of bounded size.

inline constexpr qsizetype maxTestFileBytes = 64 * 1024 * 1024;

// The length of the well-formed UTF-8 sequence at `at`, or 0. Overlong forms,
// surrogates and code points past U+10FFFF are not well-formed.
qsizetype utf8SequenceLength(QByteArrayView bytes, qsizetype at);

// The bytes without a leading UTF-8 byte-order mark.
QByteArrayView withoutByteOrderMark(QByteArrayView bytes);

// The text of valid UTF-8 bytes. Unlike QString::fromUtf8 it keeps a leading
// U+FEFF, which inside a file is part of a text, not a byte-order mark.
QString decodeUtf8(QByteArrayView bytes);

// A problem when the file is too large or is not valid UTF-8 (placed at the
// first bad byte); nothing when the bytes may be read as text.
[[nodiscard]] std::optional<Problem> textBytesProblem(QByteArrayView bytes);
