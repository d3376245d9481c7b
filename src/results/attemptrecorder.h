#pragma once

#include "results/attemptrecord.h"
#include "testrun/runlistener.h"

#include <QDateTime>
#include <QList>
#include <QUuid>

#include <functional>

class TestRun;

// A hash of a test's title and phrases: two tests with the same title but
// different phrases are told apart in the report.
QString testHash(const TestRun& run);

// Keeps the record of one attempt while the pupil takes the test: listens to
// the run and hands over the record at evaluation, or when the pupil leaves
// with answers entered and no evaluation. Times come from `now`.
class AttemptRecorder : public RunListener {
public:
    using Clock = std::function<QDateTime()>;
    using Sink = std::function<void(const AttemptRecord&)>;

    // Starts the attempt now and listens to `run` until destroyed.
    AttemptRecorder(TestRun& run, Identity identity, Sink sink, Clock now = defaultClock());
    ~AttemptRecorder() override;
    AttemptRecorder(const AttemptRecorder&) = delete;
    AttemptRecorder& operator=(const AttemptRecorder&) = delete;

    // The record as it stands now: the answers entered so far.
    AttemptRecord record(bool finished) const;

    void answerEntered() override;
    void answerRemoved(int position) override;
    void explained(int phrase) override;
    void evaluated() override;
    void leaving() override;

    static Clock defaultClock();

private:
    TestRun& m_run;
    Identity m_identity;
    Sink m_sink;
    Clock m_now;
    QUuid m_attempt;
    QDateTime m_started;
    QList<QDateTime> m_entered; // parallel to the answers list
    int m_takenBack = 0;
    QList<ExplanationRecord> m_explanations;
    bool m_handedOver = false;
};
