#include "results/recordjson.h"

#include "core/datetimetext.h"
#include "core/values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

#include <cmath>

namespace {

const QString formatName = QStringLiteral("ziven-result");

// The test's hash is 64 hex digits; room for another kind of hash.
constexpr int maxHash = 128;
// "Верни: 100%" and a little more: a longer result is none the program wrote.
constexpr int maxResult = 32;
// Where the ids of records written before attempts had ids of their own come from.
const QUuid recordNamespace(0x6c1e2f0a, 0x93d4, 0x4b7e, 0xa5, 0x1c, 0x2d, 0x8f, 0x60, 0x4e, 0x17,
                            0xb9);

// Reads one object's fields; the first field that is missing or of the
// wrong kind is remembered with its path and stops every later read.
class Fields {
public:
    // The fields of `group` ("" for the record itself), or of its element
    // `index`; the path a problem names is made only when there is one.
    Fields(const QJsonObject& object, const char* group, QString& problem, qsizetype index = -1)
        : m_object(object), m_group(group), m_index(index), m_problem(problem) {}

    QString text(const char* key, int longest) {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (!value.isString()) {
            fail(key, QStringLiteral("текст"));
            return {};
        }
        QString text = value.toString();
        if (text.size() > longest) {
            const qsizetype length = characterCount(text);
            if (length > longest && m_problem.isEmpty())
                m_problem = QStringLiteral("полето „%1“ е дълго %2 знака, а най-много може да е %3")
                                .arg(path(key))
                                .arg(length)
                                .arg(longest);
        }
        return text;
    }
    bool flag(const char* key) {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (!value.isBool()) fail(key, QStringLiteral("true или false"));
        return value.toBool();
    }
    int number(const char* key, int low, int high) {
        const QJsonValue value = m_object.value(QLatin1String(key));
        const double n = value.toDouble(-1.0);
        if (!value.isDouble() || n != std::floor(n) || n < low || n > high) {
            fail(key, QStringLiteral("цяло число от %1 до %2").arg(low).arg(high));
            return low;
        }
        return static_cast<int>(n);
    }
    QDateTime time(const char* key) {
        const QString written = text(key, 64);
        const QDateTime time = isoTimeFromText(written);
        // Years a school record can have, so that every time read is one
        // that writes back the same.
        if (!time.isValid() || time.date().year() < 1970 || time.date().year() > 9999) {
            fail(key, QStringLiteral("дата и час във вида 2025-03-14T09:30:00+02:00"));
            return {};
        }
        return time;
    }
    QJsonObject object(const char* key) {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (!value.isObject()) fail(key, QStringLiteral("обект { … }"));
        return value.toObject();
    }
    QJsonArray array(const char* key, int most) {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (!value.isArray()) fail(key, QStringLiteral("списък [ … ]"));
        QJsonArray array = value.toArray();
        if (array.size() > most && m_problem.isEmpty())
            m_problem = QStringLiteral("„%1“ има %2 елемента, а най-много може да има %3")
                            .arg(path(key))
                            .arg(array.size())
                            .arg(most);
        return m_problem.isEmpty() ? array : QJsonArray();
    }
    // A UUID; nothing when the field is not there.
    QUuid uuid(const char* key) {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined()) return {};
        const QUuid uuid = QUuid::fromString(value.toString());
        if (!value.isString() || uuid.isNull() ||
            value.toString() != uuid.toString(QUuid::WithoutBraces))
            fail(key, QStringLiteral("UUID във вида 0f8fad5b-d9cb-469f-a165-70867728950e"));
        return uuid;
    }
    QString path(const char* key) const {
        QString path = QLatin1String(m_group);
        if (m_index >= 0) path += u'[' + QString::number(m_index) + u']';
        if (!path.isEmpty()) path += u'.';
        return path + QLatin1String(key);
    }

private:
    void fail(const char* key, const QString& expected) {
        if (!m_problem.isEmpty()) return;
        const bool missing = !m_object.contains(QLatin1String(key));
        m_problem =
            missing ? QStringLiteral("липсва полето „%1“ (трябва да е %2)").arg(path(key), expected)
                    : QStringLiteral("полето „%1“ трябва да е %2").arg(path(key), expected);
    }

    const QJsonObject& m_object;
    const char* m_group;
    qsizetype m_index;
    QString& m_problem;
};

// The elements of `array`, the record's list `key`, each an object that
// `read` takes its item from; an element is called `element` when it is no
// object. Nothing is read once there is a problem.
template <typename Item, typename Read>
QList<Item> readList(const QJsonArray& array, const char* key, const char* element,
                     QString& problem, Read read) {
    QList<Item> items;
    items.reserve(problem.isEmpty() ? array.size() : 0);
    for (qsizetype i = 0; i < array.size() && problem.isEmpty(); ++i) {
        const QJsonValue value = array.at(i);
        if (!value.isObject()) {
            problem =
                QStringLiteral("%1 %2 в „%3“ не е обект { … }")
                    .arg(QString::fromUtf8(element), QString::number(i + 1), QLatin1String(key));
            break;
        }
        const QJsonObject object = value.toObject();
        Fields fields(object, key, problem, i);
        items.append(read(fields));
    }
    return items;
}

// A record the program did not write as it is.
RecordProblem notAsWritten(const QString& what) {
    return {what, QStringLiteral("Записът не е такъв, какъвто го пише програмата; ако е бил "
                                 "поправян на ръка, върнете предишния му вид или го махнете от "
                                 "папката.")};
}

// What in a record contradicts the rest of it, as the program never writes
// it; empty when nothing does. The report shows both the numbers and the
// answers, so they have to agree.
QString contradiction(const AttemptRecord& record) {
    const auto number = [](qsizetype n) { return QString::number(n); };
    const QString says = QStringLiteral("записът си противоречи: ");
    if (record.rightCount > record.combinations)
        return says + QStringLiteral("верните отговори (%1) са повече от верните комбинации (%2)")
                          .arg(record.rightCount)
                          .arg(record.combinations);
    if (record.answers.size() > record.combinations)
        return says + QStringLiteral("отговорите в „answers“ (%1) са повече от верните "
                                     "комбинации (%2)")
                          .arg(record.answers.size())
                          .arg(record.combinations);
    if (!record.pairs.isEmpty() && record.pairs.size() != record.combinations)
        return says + QStringLiteral("„pairs“ има %1 двойки, а верните комбинации са %2")
                          .arg(record.pairs.size())
                          .arg(record.combinations);
    QSet<QString> pairs;
    for (const PairRecord& pair : record.pairs)
        pairs.insert(pair.left + u'\n' + pair.belongs);
    int right = 0;
    for (qsizetype i = 0; i < record.answers.size(); ++i) {
        const AnswerRecord& answer = record.answers[i];
        const bool partner = !answer.belongs.isEmpty() && answer.chosen == answer.belongs;
        if (answer.right != partner)
            return says + (answer.right ? QStringLiteral("отговор %1 в „answers“ е отбелязан като "
                                                         "верен, а избраната фраза не е двойката "
                                                         "на лявата")
                                        : QStringLiteral("отговор %1 в „answers“ е отбелязан като "
                                                         "грешен, а избраната фраза е двойката на "
                                                         "лявата"))
                              .arg(i + 1);
        if (!pairs.isEmpty() && !answer.belongs.isEmpty() &&
            !pairs.contains(answer.left + u'\n' + answer.belongs))
            return says + QStringLiteral("отговор %1 в „answers“ свързва фрази, които не са "
                                         "двойка в „pairs“")
                              .arg(i + 1);
        right += answer.right ? 1 : 0;
    }
    if (!record.finished) {
        if (record.rightCount == 0 && record.percent == 0 && record.result.isEmpty()) return {};
        return says + QStringLiteral("незавършеният опит („finished“: false) няма резултат, а "
                                     "„result“, „percent“ или „rightCount“ са попълнени");
    }
    if (record.rightCount != right)
        return says + QStringLiteral("„rightCount“ е %1, а верните отговори в „answers“ са %2")
                          .arg(record.rightCount)
                          .arg(right);
    // As the evaluation computes it.
    const int percent =
        record.combinations > 0
            ? roundToInt16(static_cast<double>(record.rightCount) * 100 / record.combinations)
            : 0;
    if (record.percent != percent)
        return says + QStringLiteral("„percent“ е %1, а %2 верни от %3 комбинации са %4%")
                          .arg(number(record.percent), number(record.rightCount),
                               number(record.combinations), number(percent));
    const QString result = resultText(percent);
    if (record.result != result)
        return says + QStringLiteral("„result“ е „%1“, а за %2% програмата пише „%3“")
                          .arg(record.result, number(percent), result);
    return {};
}

// The thresholds of "marks": the lowest percentage for each of 3 … 6,
// rising within 0 … 100; a problem otherwise.
MarkRule markRule(Fields& fields, QString& problem) {
    const QJsonObject marks = fields.object("marks");
    if (!problem.isEmpty()) return {};
    MarkRule::Thresholds thresholds{};
    bool complete = marks.size() == 4;
    for (int whole = 3; whole <= 6 && complete; ++whole) {
        const QJsonValue value = marks.value(QString::number(whole));
        complete = value.isDouble();
        thresholds[static_cast<std::size_t>(whole - 3)] = value.toDouble();
    }
    const std::optional<MarkRule> rule =
        complete ? MarkRule::withThresholds(thresholds) : std::nullopt;
    if (!rule) {
        problem = QStringLiteral("полето „marks“ трябва да дава най-ниския процент за всяка от "
                                 "оценките 3, 4, 5 и 6, растящи от 0 до 100");
        return {};
    }
    return *rule;
}

} // namespace

QByteArray recordJson(const AttemptRecord& record) {
    QJsonArray answers;
    for (const AnswerRecord& answer : record.answers) {
        answers.append(QJsonObject{{QStringLiteral("left"), answer.left},
                                   {QStringLiteral("chosen"), answer.chosen},
                                   {QStringLiteral("belongs"), answer.belongs},
                                   {QStringLiteral("right"), answer.right},
                                   {QStringLiteral("entered"), isoTimeText(answer.entered)}});
    }
    QJsonArray explanations;
    for (const ExplanationRecord& explanation : record.explanations) {
        explanations.append(QJsonObject{{QStringLiteral("left"), explanation.left},
                                        {QStringLiteral("asked"), isoTimeText(explanation.asked)}});
    }
    QJsonObject root{
        {QStringLiteral("format"), formatName},
        {QStringLiteral("version"), recordFormatVersion},
        {QStringLiteral("test"), QJsonObject{{QStringLiteral("title"), record.testTitle},
                                             {QStringLiteral("hash"), record.testHash}}},
        {QStringLiteral("pupil"), QJsonObject{{QStringLiteral("name"), record.pupil},
                                              {QStringLiteral("login"), record.login},
                                              {QStringLiteral("computer"), record.computer}}},
        {QStringLiteral("started"), isoTimeText(record.started)},
        {QStringLiteral("ended"), isoTimeText(record.ended)},
        {QStringLiteral("durationSeconds"), static_cast<double>(record.durationSeconds())},
        {QStringLiteral("finished"), record.finished},
        {QStringLiteral("result"), record.result},
        {QStringLiteral("percent"), record.percent},
        {QStringLiteral("rightCount"), record.rightCount},
        {QStringLiteral("combinations"), record.combinations},
        {QStringLiteral("answers"), answers},
        {QStringLiteral("takenBack"), record.takenBack},
        {QStringLiteral("explanations"), explanations},
    };
    if (!record.attempt.isNull())
        root.insert(QStringLiteral("attempt"), record.attempt.toString(QUuid::WithoutBraces));
    // Both only when there is something to say, so that a record of a test
    // marked the usual way reads the same to programs that know neither.
    if (!record.pairs.isEmpty()) {
        QJsonArray pairs;
        for (const PairRecord& pair : record.pairs)
            pairs.append(QJsonObject{{QStringLiteral("left"), pair.left},
                                     {QStringLiteral("belongs"), pair.belongs}});
        root.insert(QStringLiteral("pairs"), pairs);
    }
    if (!record.markRule.isLinear()) {
        QJsonObject marks;
        for (int whole = 3; whole <= 6; ++whole)
            marks.insert(QString::number(whole), record.markRule.lowestPercentFor(whole));
        root.insert(QStringLiteral("marks"), marks);
    }
    // On one line: a report reads thousands of records, and the parser's
    // time grows with the bytes.
    return QJsonDocument(root).toJson(QJsonDocument::Compact) + '\n';
}

RecordReading readRecord(const QByteArray& bytes) {
    if (bytes.size() > maxRecordBytes)
        return notAsWritten(
            QStringLiteral("записът е по-голям от %1 MB.").arg(maxRecordBytes >> 20));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return notAsWritten(QStringLiteral("не е цял JSON (при знак %1: %2); може да е прекъснат "
                                           "при копиране.")
                                .arg(error.offset + 1)
                                .arg(error.errorString()));
    if (!document.isObject())
        return notAsWritten(QStringLiteral("не е запис на резултат (JSON обект)."));
    const QJsonObject root = document.object();
    if (root.value(QLatin1String("format")).toString() != formatName)
        return notAsWritten(
            QStringLiteral("не е запис на резултат (полето „format“ не е „%1“).").arg(formatName));
    const QJsonValue version = root.value(QLatin1String("version"));
    if (version.isDouble() && version.toDouble() > recordFormatVersion)
        return RecordProblem{QStringLiteral("записан е от по-нова версия на програмата (версия на "
                                            "записа %1).")
                                 .arg(version.toDouble()),
                             QStringLiteral("Обновете програмата, за да го прочетете.")};
    if (!version.isDouble() || version.toDouble() != recordFormatVersion)
        return notAsWritten(QStringLiteral("версията на записа („version“) трябва да е %1.")
                                .arg(recordFormatVersion));

    QString problem;
    Fields fields(root, "", problem);
    AttemptRecord record;
    record.attempt = fields.uuid("attempt");
    const QJsonObject test = fields.object("test");
    Fields testFields(test, "test", problem);
    record.testTitle = testFields.text("title", maxTitle);
    record.testHash = testFields.text("hash", maxHash);
    const QJsonObject pupil = fields.object("pupil");
    Fields pupilFields(pupil, "pupil", problem);
    record.pupil = pupilFields.text("name", maxPupilName);
    record.login = pupilFields.text("login", maxAccountName);
    record.computer = pupilFields.text("computer", maxAccountName);
    record.started = fields.time("started");
    record.ended = fields.time("ended");
    record.finished = fields.flag("finished");
    record.result = fields.text("result", maxResult);
    record.percent = fields.number("percent", 0, 100);
    record.combinations = fields.number("combinations", 0, maxAnswers);
    record.rightCount = fields.number("rightCount", 0, maxAnswers);
    record.takenBack = fields.number("takenBack", 0, 1 << 30);
    const QJsonArray answers = fields.array("answers", maxAnswers);
    const QJsonArray explanations = fields.array("explanations", maxExplanations);
    const QJsonArray pairs =
        root.contains(QLatin1String("pairs")) ? fields.array("pairs", maxAnswers) : QJsonArray();
    if (root.contains(QLatin1String("marks"))) record.markRule = markRule(fields, problem);
    if (problem.isEmpty() && record.pupil.isEmpty())
        problem = QStringLiteral("името на ученика („pupil.name“) е празно");
    if (problem.isEmpty() && acceptedPupilName(record.pupil) != record.pupil)
        problem = QStringLiteral("името на ученика („pupil.name“) не е такова, каквото "
                                 "програмата приема: до %1 знака, без управляващи знаци и "
                                 "излишни интервали")
                      .arg(maxPupilName);

    record.answers =
        readList<AnswerRecord>(answers, "answers", "отговор", problem, [](Fields& fields) {
            AnswerRecord answer;
            answer.left = fields.text("left", maxPhrase);
            answer.chosen = fields.text("chosen", maxPhrase);
            answer.belongs = fields.text("belongs", maxPhrase);
            answer.right = fields.flag("right");
            answer.entered = fields.time("entered");
            return answer;
        });
    record.explanations = readList<ExplanationRecord>(
        explanations, "explanations", "обяснение", problem, [](Fields& fields) {
            ExplanationRecord explanation;
            explanation.left = fields.text("left", maxPhrase);
            explanation.asked = fields.time("asked");
            return explanation;
        });
    record.pairs = readList<PairRecord>(pairs, "pairs", "двойка", problem, [](Fields& fields) {
        PairRecord pair;
        pair.left = fields.text("left", maxPhrase);
        pair.belongs = fields.text("belongs", maxPhrase);
        return pair;
    });
    if (problem.isEmpty()) problem = contradiction(record);
    if (!problem.isEmpty()) return notAsWritten(problem + u'.');
    // A record written before attempts had their own id: the same content
    // is the same attempt, so a copy of it is caught all the same.
    if (record.attempt.isNull()) record.attempt = QUuid::createUuidV5(recordNamespace, bytes);
    return record;
}
