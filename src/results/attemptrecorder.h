#pragma once

#include "content/runlistener.h"
#include "content/runoutcome.h"
#include "results/attemptrecord.h"

#include <QDateTime>
#include <QList>
#include <QUuid>

#include <functional>

class TestContent;

// A hash of a test's title and phrases: two tests with the same title but
// different phrases are told apart in the report.
QString testHash(const TestContent& content);

// Keeps the record of one attempt at `content` while the pupil takes it:
// listens to the run and hands over the record at evaluation, or when the
// pupil leaves with answers entered and no evaluation. Times come from `now`.
class AttemptRecorder : public RunListener {
public:
    using Clock = std::function<QDateTime()>;
    using Sink = std::function<void(const AttemptRecord&)>;

    // Starts the attempt now.
    AttemptRecorder(const TestContent& content, Identity identity, Sink sink,
                    Clock now = defaultClock());
    AttemptRecorder(const AttemptRecorder&) = delete;
    AttemptRecorder& operator=(const AttemptRecorder&) = delete;

    // The record of the run as it stands in `outcome`; finished when the run
    // was evaluated.
    AttemptRecord record(const RunOutcome& outcome) const;

    void answerEntered() override;
    void answerRemoved(int position) override;
    void explained(const QString& left) override;
    void evaluated(const RunOutcome& outcome) override;
    void leaving(const RunOutcome& outcome) override;

    static Clock defaultClock();

private:
    Identity m_identity;
    Sink m_sink;
    Clock m_now;
    QUuid m_attempt;
    QString m_title;
    QString m_hash;
    QDateTime m_started;
    QList<QDateTime> m_entered; // parallel to the answers list
    int m_takenBack = 0;
    QList<ExplanationRecord> m_explanations;
    bool m_handedOver = false;
};
