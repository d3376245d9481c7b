#pragma once

// Told of what the pupil does in a test run, after the run has done it; for
// keeping a record of the attempt. Every call is made on the one thread,
// from inside the handler that did the step.
class RunListener {
public:
    virtual ~RunListener() = default;
    // A pair became the last answer of the answers list.
    virtual void answerEntered() {}
    // The answer at `position` was taken back.
    virtual void answerRemoved(int position) { (void)position; }
    // An explanation of left phrase `phrase` was shown at the pupil's request.
    virtual void explained(int phrase) { (void)phrase; }
    // The test was evaluated; the result stands in counterLabel.
    virtual void evaluated() {}
    // The pupil is leaving; the program ends after this returns.
    virtual void leaving() {}
};
