#pragma once

#include <QString>

// What is wrong with a file of the results folder, and how to mend it. The
// report lists it after the file's name, which says where it is; a field of
// a record is named in `what`.
struct RecordProblem {
    QString what; // one or more sentences
    QString fix;  // empty: nothing the teacher can mend

    // Both, as one line.
    QString text() const { return fix.isEmpty() ? what : what + u' ' + fix; }
};
