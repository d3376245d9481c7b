#pragma once

#include <QList>
#include <QString>

// What a test run hands out of the pupil's work, in words and numbers, so
// that whoever keeps it never reads the run's lists.

// One answer as the pupil gave it.
struct AnsweredPair {
    QString left;       // the left phrase
    QString chosen;     // the right phrase the pupil paired it with
    QString belongs;    // the right phrase that belongs with the left one; empty: none
    bool right = false; // as the verdict box and the evaluation judge it
    friend bool operator==(const AnsweredPair&, const AnsweredPair&) = default;
};

// The answers so far and, once the test is evaluated, its result as the
// run worked it out and showed it.
struct RunOutcome {
    QList<AnsweredPair> answers; // in the order of the answers list
    int combinations = 0;        // the correct combinations of the test
    bool evaluated = false;
    QString resultText; // as the counter shows it, "Верни: 48%"; empty before evaluation
    int rightCount = 0;
    int percent = 0;
    friend bool operator==(const RunOutcome&, const RunOutcome&) = default;
};
