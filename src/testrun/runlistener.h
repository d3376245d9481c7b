#pragma once

#include "content/runoutcome.h"

#include <QString>

// Told of what the pupil does in a test run, after the run has done it, with
// what the run knows as values; the application keeps a record of the
// attempt from them. Every call is made on the one thread, from inside the
// handler that did the step.
class RunListener {
public:
    virtual ~RunListener() = default;
    // A pair became the last answer of the answers list.
    virtual void answerEntered() {}
    // The answer at `position` was taken back.
    virtual void answerRemoved(int position) { (void)position; }
    // The explanation of left phrase `left` was shown at the pupil's request.
    virtual void explained(const QString& left) { (void)left; }
    // The test was evaluated, with this result.
    virtual void evaluated(const RunOutcome& outcome) { (void)outcome; }
    // The pupil is leaving with these answers; the program ends after this
    // returns.
    virtual void leaving(const RunOutcome& outcome) { (void)outcome; }
};
