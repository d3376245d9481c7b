#include "results/attemptrecorder.h"

#include "core/values.h"
#include "testrun/testrun.h"

#include <QCryptographicHash>

namespace {

void addText(QCryptographicHash& hash, const QString& text) {
    // Length first, so that no two lists of texts hash the same bytes.
    const QByteArray bytes = text.toUtf8();
    hash.addData(QByteArray::number(bytes.size()) + ':');
    hash.addData(bytes);
}

} // namespace

QString testHash(const TestRun& run) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const TestContent& content = run.content();
    addText(hash, content.layout().item(0));
    for (int side = 0; side < 2; ++side) {
        hash.addData(QByteArrayView(side == 0 ? "L" : "R"));
        for (const QString& phrase : content.phrases(static_cast<Side>(side)).items())
            addText(hash, phrase);
    }
    return QString::fromLatin1(hash.result().toHex());
}

AttemptRecorder::AttemptRecorder(TestRun& run, Identity identity, Sink sink, Clock now)
    : m_run(run), m_identity(std::move(identity)), m_sink(std::move(sink)), m_now(std::move(now)),
      m_attempt(QUuid::createUuid()), m_started(m_now()) {
    // Answers already in the list (none at start-up) count from now.
    for (int i = 0; i < m_run.answerList.list().count(); ++i)
        m_entered.append(m_started);
    m_run.setListener(this);
}

AttemptRecorder::~AttemptRecorder() {
    m_run.setListener(nullptr);
}

AttemptRecorder::Clock AttemptRecorder::defaultClock() {
    return [] { return QDateTime::currentDateTime(); };
}

AttemptRecord AttemptRecorder::record(bool finished) const {
    const TestContent& content = m_run.content();
    AttemptRecord record;
    record.attempt = m_attempt;
    record.testTitle = cutToLength(content.layout().item(0).trimmed(), maxTitle);
    record.testHash = testHash(m_run);
    record.pupil = m_identity.pupil;
    record.login = m_identity.login;
    record.computer = m_identity.computer;
    record.started = m_started;
    record.ended = m_now();
    record.finished = finished;
    record.combinations =
        std::max(0, static_cast<int>(parseInt16(m_run.correctCombinations.item(0))));
    if (finished) {
        record.result = m_run.counterLabel.caption();
        record.rightCount = m_run.correctCount;
        record.percent =
            record.combinations > 0
                ? static_cast<int>(roundToInt16(record.rightCount * 100.0 / record.combinations))
                : 0;
    }
    const ItemList& lefts = m_run.answerLeftNumbers;
    const ItemList& rights = m_run.answerRightNumbers;
    for (int i = 0; i < m_run.answerList.list().count(); ++i) {
        const int left = parseInt16(lefts.item(i));
        AnswerRecord answer;
        answer.left = content.leftPhrases().item(left - 1);
        answer.chosen = content.rightPhrases().item(parseInt16(rights.item(i)) - 1);
        answer.belongs = content.rightPhrases().item(left - 1);
        answer.right = m_run.isRightAnswer(i);
        answer.entered = m_entered.value(i, m_started);
        record.answers.append(std::move(answer));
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

void AttemptRecorder::explained(int phrase) {
    // A record holds no more than this; a pupil asking again and again
    // past it adds nothing the report would show.
    if (m_explanations.size() >= maxExplanations) return;
    m_explanations.append({m_run.content().leftPhrases().item(phrase - 1), m_now()});
}

void AttemptRecorder::evaluated() {
    if (m_handedOver) return;
    m_handedOver = true;
    m_sink(record(true));
}

void AttemptRecorder::leaving() {
    // Nothing entered is nothing to keep: a pupil who opened the test and
    // left at once took no attempt.
    if (m_handedOver || m_run.answerList.list().isEmpty()) return;
    m_handedOver = true;
    m_sink(record(false));
}
