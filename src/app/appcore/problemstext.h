#pragma once

#include "testfiles/testfile.h"

#include <QList>
#include <QString>

// How many problems a message lists before it only counts the rest.
inline constexpr qsizetype listedProblems = 20;

// The problems of a file, one a line, the first `listedProblems` of them and
// then how many more there are.
QString problemsText(const QList<Problem>& problems, const QString& fileName);
