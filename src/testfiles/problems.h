#pragma once

#include "testfile.h"

#include <QString>

// "file:line:column: what fix", leaving out what is not known: one line for
// the terminal and the message box.
QString describe(const Problem& problem, const QString& fileName);

// A phrase as problem texts quote it: in „“ quotes, long ones cut short.
QString quotedPhrase(const QString& text);

// Where a place is, as a problem text says it ("на ред 4", "в клетка
// Лист1!B7"); empty when the place is not known.
QString placeInWords(const SourcePlace& place);

// Problems in reading order: those of the whole file first, then by line and
// column. Problems on the same place keep their order.
void sortByPlace(QList<Problem>& problems);
