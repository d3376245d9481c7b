#pragma once

#include <QString>

#include <optional>

struct PupilNameRule;

// The names an attempt record keeps, as the pupil-name dialog applies them.
PupilNameRule recordNameRule();

// Asks for the pupil's name before a test whose results are kept; the name
// as the record will keep it, or nothing when the pupil left.
std::optional<QString> askPupilName(const QString& testTitle);
