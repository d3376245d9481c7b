#pragma once

#include "testfile.h"

// toml++'s internal assertions stay off in every build, as in Debian's
// shared build of it: some of them fail on malformed input that the parser
// then reports as an error, so a debug build would stop where the program
// must tell the teacher what is wrong.
#define TOML_ASSERT(expr) static_cast<void>(0)
#include <toml++/toml.h>

#include <QByteArray>
#include <QString>

#include <string_view>

// The TOML parser as the own format uses it. toml++ tests letters for white
// space in a way that is undefined behaviour for most letters between U+00A0
// and U+FEFF, Cyrillic among them, wherever it meets them outside a text; so
// it is handed the text with those letters moved where it reads them safely,
// and every text taken from it is moved back. That work-around is all in
// tomlparser.cpp and goes once the parser is fixed: then the bytes go to it
// as they are, and its texts are plain UTF-8.

// The document in `bytes` (valid UTF-8), or where and why it is no TOML.
Outcome<toml::table, Problem> parseToml(const QByteArray& bytes);

// A text or key of a parsed document, as the file writes it.
QString tomlText(std::string_view text);

// Where a node or key of a parsed document starts.
SourcePlace placeOf(const toml::source_region& region);
