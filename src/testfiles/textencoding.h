#pragma once

#include "testfile.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The encodings text lists come in: UTF-8 with or without a byte-order mark,
// UTF-16 with one, and the legacy code pages spreadsheets and old tools write
// (told by a charset detector, or named by the user).

struct TextInUtf8 {
    QByteArray bytes; // the text as UTF-8, without a byte-order mark
    QString encoding; // the encoding the file was read in, as --check names it
};

// What wrote the text, so that a problem tells how to save it again.
enum class TextWriter { Spreadsheet, Editor };

// Decodes `bytes` from `chosen` (an encoding name the user gave; empty: tell it
// from the bytes), or says why the text could not be told or decoded. UTF-8
// input comes back unchanged (less its byte-order mark).
Outcome<TextInUtf8, Problem> toUtf8Text(const QByteArray& bytes, const QString& chosen,
                                        TextWriter writer = TextWriter::Spreadsheet);

// What is wrong with an --encoding value, if anything.
[[nodiscard]] std::optional<Problem> encodingChoiceProblem(const QString& encoding);
