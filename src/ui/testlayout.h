#pragma once

#include <QList>
#include <QStringList>

// The five layout numbers of a test, in twips (window width, left list's
// left edge and width, right list's left edge and width), fitted to its
// phrases: each list as wide as its longest phrase needs, the window at
// least as wide as the built-in one and at most `maxWindowWidth`, where the
// lists share what there is in proportion to what they need.
QList<int> fittedLayout(const QStringList& left, const QStringList& right, int maxWindowWidth);
