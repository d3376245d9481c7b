#pragma once

#include "testfile.h"

#include <QString>
#include <QStringView>

// The TOML parser's errors in the teacher's words: what is wrong at the
// place the parser stopped, and how to put it right.

// The problem of a parse error `description` ("Error while parsing array:
// expected comma or closing ']', saw '\"'") at `place` on `line` (the text of
// that line, as the file writes it). Where nothing plainer can be said, the
// parser's own words are kept.
Problem tomlProblem(const QString& description, const SourcePlace& place, QStringView line);
