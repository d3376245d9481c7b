#pragma once

#include <QString>

// The words teachers head the columns of a word list with: the languages
// (in Bulgarian, in English, in French and German, and in their own names)
// and the common column words ("Дума", "Превод", "Term", "sens"). Letter
// case, spaces around, a trailing ':' or '.' and a trailing number ("sens2",
// "Дума 1") do not matter, nor "език" after a language ("латински език");
// a heading of two names ("Дума (Term)", "Latin / Латински") counts when
// either names a column.
bool namesAColumn(const QString& text);
