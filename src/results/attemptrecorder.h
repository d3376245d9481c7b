#pragma once

#include "content/runoutcome.h"
#include "results/attemptrecord.h"

#include <QDateTime>
#include <QList>
#include <QUuid>

#include <functional>
#include <optional>

class TestContent;

// A hash of a test's title and phrases: two tests with the same title but
// different phrases are told apart in the report.
QString testHash(const TestContent& content);

// Keeps the record of one attempt at `content` while the pupil takes it,
// from what it is told of each step and what the run hands out. It hands
// over one record: at evaluation, or when the pupil leaves with answers
// entered and no evaluation. Times come from `now`.
class AttemptRecorder {
public:
    using Clock = std::function<QDateTime()>;

    // Starts the attempt now. The record keeps every pair of `content` and
    // the rule the test gives marks by.
    AttemptRecorder(const TestContent& content, Identity identity, Clock now = defaultClock(),
                    MarkRule markRule = {});
    AttemptRecorder(const AttemptRecorder&) = delete;
    AttemptRecorder& operator=(const AttemptRecorder&) = delete;

    // The record of the run as it stands in `outcome`; finished when the run
    // was evaluated.
    AttemptRecord record(const RunOutcome& outcome) const;

    // A pair became the last answer.
    void answerEntered();
    // The answer at `position` was taken back.
    void answerRemoved(int position);
    // The pupil asked for the explanation of left phrase `left`.
    void explained(const QString& left);
    // The record of the evaluated run, unless one was handed over already.
    std::optional<AttemptRecord> evaluated(const RunOutcome& outcome);
    // The record of a run left unfinished, unless one was handed over
    // already or no answer was entered.
    std::optional<AttemptRecord> leaving(const RunOutcome& outcome);

    static Clock defaultClock();

private:
    Identity m_identity;
    Clock m_now;
    QUuid m_attempt;
    QString m_title;
    QString m_hash;
    QList<PairRecord> m_pairs;
    MarkRule m_markRule;
    QDateTime m_started;
    QList<QDateTime> m_entered; // parallel to the answers list
    int m_takenBack = 0;
    QList<ExplanationRecord> m_explanations;
    bool m_handedOver = false;
};
