#pragma once

// Compact views of what a reader gives back, so that a table of cases can
// state the whole expected test or problem in one line.

#include "fixtures/testfilefakes.h"
#include "testfiles/testfile.h"

#include <QStringList>

// "left=right" for every pair, then "+right" for every unpaired right phrase,
// "left+" for every unpaired left one ("left+(line/line)" when it is
// explained), separated by " | ".
inline QString pairsOf(const ReadResult& result) {
    if (!result) return QStringLiteral("(no test)");
    QStringList parts;
    for (const TestPair& pair : result->test.pairs)
        parts << pair.left.text + u'=' + pair.right.text;
    for (const Phrase& phrase : result->test.unpairedRight)
        parts << u'+' + phrase.text;
    for (const UnpairedLeftPhrase& phrase : result->test.unpairedLeft) {
        parts << phrase.text + u'+' +
                     (phrase.explanation.isEmpty() ? QString()
                                                   : u'(' + phrase.explanation.join(u'/') + u')');
    }
    return parts.join(QStringLiteral(" | "));
}

// "line:column what" for every problem, separated by " | "; empty for a test.
inline QString problemsOf(const ReadResult& result) {
    if (result) return {};
    QStringList parts;
    for (const Problem& problem : result.error())
        parts << QStringLiteral("%1:%2 %3")
                     .arg(problem.place.line)
                     .arg(problem.place.column)
                     .arg(problem.what);
    return parts.join(QStringLiteral(" | "));
}

// A result is a test or at least one problem, and every problem says how to mend it.
inline bool wellFormed(const ReadResult& result) {
    if (result) return true;
    if (result.error().isEmpty()) return false;
    for (const Problem& problem : result.error()) {
        if (problem.what.isEmpty() || problem.fix.isEmpty()) return false;
    }
    return true;
}
