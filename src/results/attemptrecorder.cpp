#include "results/attemptrecorder.h"

#include "content/testcontent.h"

#include <QCryptographicHash>

namespace {

void addText(QCryptographicHash& hash, const QString& text) {
    // Length first, so that no two lists of texts hash the same bytes.
    const QByteArray bytes = text.toUtf8();
    hash.addData(QByteArray::number(bytes.size()) + ':');
    hash.addData(bytes);
}

} // namespace

QString testHash(const TestContent& content) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    addText(hash, content.title());
    for (int side = 0; side < 2; ++side) {
        hash.addData(QByteArrayView(side == 0 ? "L" : "R"));
        for (const QString& phrase : content.phrases(static_cast<Side>(side)).items())
            addText(hash, phrase);
    }
    return QString::fromLatin1(hash.result().toHex());
}

AttemptRecorder::AttemptRecorder(const TestContent& content, Identity identity, Clock now,
                                 MarkRule markRule)
    : m_identity(std::move(identity)), m_now(std::move(now)), m_attempt(QUuid::createUuid()),
      m_title(cutToLength(content.title().trimmed(), maxTitle)), m_hash(testHash(content)),
      m_pairs(recordedPairs(content)), m_markRule(std::move(markRule)), m_started(m_now()) {}

AttemptRecorder::Clock AttemptRecorder::defaultClock() {
    return [] { return QDateTime::currentDateTime(); };
}

AttemptRecord AttemptRecorder::record(const RunOutcome& outcome) const {
    AttemptRecord record;
    record.attempt = m_attempt;
    record.testTitle = m_title;
    record.testHash = m_hash;
    record.pupil = m_identity.pupil;
    record.login = m_identity.login;
    record.computer = m_identity.computer;
    record.started = m_started;
    record.ended = m_now();
    record.finished = outcome.evaluated;
    record.combinations = outcome.combinations;
    record.pairs = m_pairs;
    record.markRule = m_markRule;
    if (outcome.evaluated) {
        record.result = outcome.resultText;
        record.rightCount = outcome.rightCount;
        record.percent = outcome.percent;
    }
    record.answers.reserve(outcome.answers.size());
    for (qsizetype i = 0; i < outcome.answers.size(); ++i) {
        const AnsweredPair& pair = outcome.answers[i];
        // An answer entered before the attempt started counts from its start.
        record.answers.append(
            {pair.left, pair.chosen, pair.belongs, pair.right, m_entered.value(i, m_started)});
    }
    record.takenBack = m_takenBack;
    record.explanations = m_explanations;
    return record;
}

void AttemptRecorder::answerEntered() {
    m_entered.append(m_now());
}

void AttemptRecorder::answerRemoved(int position) {
    if (position >= 0 && position < m_entered.size()) m_entered.removeAt(position);
    ++m_takenBack;
}

void AttemptRecorder::explained(const QString& left) {
    // A record holds no more than this; a pupil asking again and again
    // past it adds nothing the report would show.
    if (m_explanations.size() >= maxExplanations) return;
    m_explanations.append({left, m_now()});
}

std::optional<AttemptRecord> AttemptRecorder::evaluated(const RunOutcome& outcome) {
    if (m_handedOver) return std::nullopt;
    m_handedOver = true;
    return record(outcome);
}

std::optional<AttemptRecord> AttemptRecorder::leaving(const RunOutcome& outcome) {
    // Nothing entered is nothing to keep: a pupil who opened the test and
    // left at once took no attempt.
    if (m_handedOver || outcome.answers.isEmpty()) return std::nullopt;
    m_handedOver = true;
    return record(outcome);
}
