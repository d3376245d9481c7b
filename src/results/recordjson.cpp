#include "results/recordjson.h"

#include "core/datetimetext.h"
#include "core/values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

const QString formatName = QStringLiteral("ziven-result");

// The test's hash is 64 hex digits; room for another kind of hash.
constexpr int maxHash = 128;
// "Верни: 100%" and a little more: a longer result is none the program wrote.
constexpr int maxResult = 32;
// Where the ids of records written before attempts had ids of their own come from.
const QUuid recordNamespace(0x6c1e2f0a, 0x93d4, 0x4b7e, 0xa5, 0x1c, 0x2d, 0x8f, 0x60, 0x4e, 0x17,
                            0xb9);

namespace dom = simdjson::dom;

QString textOf(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The value of `key` in `object`, or nothing. Of a key given twice the last
// counts, as with Qt's JSON classes, which the record is written with.
std::optional<dom::element> valueOf(const std::optional<dom::object>& object,
                                    std::string_view key) {
    std::optional<dom::element> found;
    if (!object) return found;
    for (const dom::key_value_pair field : *object) {
        if (field.key == key) found = field.value;
    }
    return found;
}

// Texts as they were read before, found again by their bytes. Only short
// ones, which are what repeats, and only up to a number that the tests of
// a class's folder do not reach: the texts met first are kept, and those
// of a folder of strangers never fill the memory.
class SharedTexts {
public:
    enum class Kept { Some, None };
    explicit SharedTexts(Kept kept = Kept::Some) : m_kept(kept) {}

    QString text(std::string_view utf8) {
        if (m_kept == Kept::None || utf8.size() > longestShared) return textOf(utf8);
        if (const auto known = m_texts.find(utf8); known != m_texts.end()) return known->second;
        if (m_texts.size() >= mostShared) return textOf(utf8);
        return m_texts.emplace(utf8, textOf(utf8)).first->second;
    }

private:
    static constexpr std::size_t longestShared = 256;
    static constexpr std::size_t mostShared = 1 << 16;
    // Found by a view of the bytes, without making a key first; hashed by
    // the standard library, several times faster here than QtCore's hash.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const {
            return std::hash<std::string_view>{}(bytes);
        }
    };
    Kept m_kept;
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_texts;
};

// A number, or nothing when the value is none.
std::optional<double> numberOf(const std::optional<dom::element>& value) {
    double n = 0;
    if (!value || !value->is_number() || value->get_double().get(n) != simdjson::SUCCESS)
        return std::nullopt;
    return n;
}

// Reads one object's fields; the first field that is missing or of the
// wrong kind is remembered with its path and stops every later read.
class Fields {
public:
    // The fields of `group` ("" for the record itself), or of its element
    // `index`; the path a problem names is made only when there is one.
    // Without an object every field is missing.
    Fields(std::optional<dom::object> object, const char* group, QString& problem,
           SharedTexts& texts, qsizetype index = -1)
        : m_object(object), m_group(group), m_index(index), m_problem(problem), m_texts(texts) {}

    bool contains(const char* key) const { return valueOf(m_object, key).has_value(); }

    QString text(const char* key, int longest) {
        const std::optional<std::string_view> utf8 = textField(key);
        if (!utf8) return {};
        QString text = m_texts.text(*utf8);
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
        bool value = false;
        const std::optional<dom::element> found = valueOf(m_object, key);
        if (!found || found->get_bool().get(value) != simdjson::SUCCESS)
            fail(key, QStringLiteral("true или false"));
        return value;
    }
    int number(const char* key, int low, int high) {
        const std::optional<double> n = numberOf(valueOf(m_object, key));
        if (!n || *n != std::floor(*n) || *n < low || *n > high) {
            fail(key, QStringLiteral("цяло число от %1 до %2").arg(low).arg(high));
            return low;
        }
        return static_cast<int>(*n);
    }
    QDateTime time(const char* key) {
        const QDateTime time = isoTimeFromText(timeText(key));
        // Years a school record can have, so that every time read is one
        // that writes back the same.
        if (!time.isValid() || time.date().year() < 1970 || time.date().year() > 9999) {
            fail(key, QStringLiteral("дата и час във вида 2025-03-14T09:30:00+02:00"));
            return {};
        }
        return time;
    }
    std::optional<dom::object> object(const char* key) {
        const std::optional<dom::element> found = valueOf(m_object, key);
        dom::object object;
        if (!found || found->get_object().get(object) != simdjson::SUCCESS) {
            fail(key, QStringLiteral("обект { … }"));
            return std::nullopt;
        }
        return object;
    }
    // The list, or nothing once there is a problem.
    std::optional<dom::array> array(const char* key, int most) {
        const std::optional<dom::element> found = valueOf(m_object, key);
        dom::array array;
        if (!found || found->get_array().get(array) != simdjson::SUCCESS) {
            fail(key, QStringLiteral("списък [ … ]"));
            return std::nullopt;
        }
        if (array.size() > static_cast<std::size_t>(most) && m_problem.isEmpty())
            m_problem = QStringLiteral("„%1“ има %2 елемента, а най-много може да има %3")
                            .arg(path(key))
                            .arg(array.size())
                            .arg(most);
        if (!m_problem.isEmpty()) return std::nullopt;
        return array;
    }
    // A UUID; nothing when the field is not there.
    QUuid uuid(const char* key) {
        const std::optional<dom::element> found = valueOf(m_object, key);
        if (!found) return {};
        std::string_view utf8;
        const bool isText = found->get_string().get(utf8) == simdjson::SUCCESS;
        const QString written = isText ? textOf(utf8) : QString();
        const QUuid uuid = QUuid::fromString(written);
        if (!isText || uuid.isNull() || written != uuid.toString(QUuid::WithoutBraces))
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
    // The text of a time, widened on the stack: a record holds a time for
    // each answer, and they are all ASCII. Any other text as any other field.
    class TimeText {
    public:
        explicit TimeText(std::string_view ascii) : m_size(static_cast<qsizetype>(ascii.size())) {
            std::copy(ascii.begin(), ascii.end(), m_letters.begin());
        }
        explicit TimeText(QString text) : m_text(std::move(text)) {}
        operator QStringView() const {
            return m_text.isNull() ? QStringView(m_letters.data(), m_size) : QStringView(m_text);
        }

    private:
        std::array<char16_t, 64> m_letters{};
        qsizetype m_size = 0;
        QString m_text;
    };
    TimeText timeText(const char* key) {
        const std::optional<std::string_view> utf8 = textField(key);
        if (utf8 && utf8->size() <= 64 &&
            std::all_of(utf8->begin(), utf8->end(), [](char c) { return c > 0 && c < 0x7F; }))
            return TimeText(*utf8);
        return TimeText(utf8 ? text(key, 64) : QString());
    }
    std::optional<std::string_view> textField(const char* key) {
        const std::optional<dom::element> found = valueOf(m_object, key);
        std::string_view utf8;
        if (!found || found->get_string().get(utf8) != simdjson::SUCCESS) {
            fail(key, QStringLiteral("текст"));
            return std::nullopt;
        }
        return utf8;
    }
    void fail(const char* key, const QString& expected) {
        if (!m_problem.isEmpty()) return;
        m_problem =
            contains(key)
                ? QStringLiteral("полето „%1“ трябва да е %2").arg(path(key), expected)
                : QStringLiteral("липсва полето „%1“ (трябва да е %2)").arg(path(key), expected);
    }

    std::optional<dom::object> m_object;
    const char* m_group;
    qsizetype m_index;
    QString& m_problem;
    SharedTexts& m_texts;
};

// The elements of `array`, the record's list `key`, each an object that
// `read` takes its item from; an element is called `element` when it is no
// object. Nothing is read once there is a problem.
template <typename Item, typename Read>
QList<Item> readList(const std::optional<dom::array>& array, const char* key, const char* element,
                     QString& problem, SharedTexts& texts, Read read) {
    QList<Item> items;
    if (!array || !problem.isEmpty()) return items;
    items.reserve(static_cast<qsizetype>(array->size()));
    qsizetype i = 0;
    for (const dom::element value : *array) {
        dom::object object;
        if (value.get_object().get(object) != simdjson::SUCCESS) {
            problem =
                QStringLiteral("%1 %2 в „%3“ не е обект { … }")
                    .arg(QString::fromUtf8(element), QString::number(i + 1), QLatin1String(key));
            break;
        }
        Fields fields(object, key, problem, texts, i);
        items.append(read(fields));
        if (!problem.isEmpty()) break;
        ++i;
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
    QSet<std::pair<QStringView, QStringView>> pairs;
    pairs.reserve(record.pairs.size());
    for (const PairRecord& pair : record.pairs)
        pairs.insert({pair.left, pair.belongs});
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
            !pairs.contains({answer.left, answer.belongs}))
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
    const std::optional<dom::object> marks = fields.object("marks");
    if (!problem.isEmpty() || !marks) return {};
    // Four keys, a key given twice counted once.
    std::set<std::string_view> keys;
    for (const dom::key_value_pair field : *marks)
        keys.insert(field.key);
    MarkRule::Thresholds thresholds{};
    bool complete = keys.size() == 4;
    for (int whole = 3; whole <= 6 && complete; ++whole) {
        const std::optional<double> lowest =
            numberOf(valueOf(marks, std::string_view("3456").substr(whole - 3, 1)));
        complete = lowest.has_value();
        thresholds[static_cast<std::size_t>(whole - 3)] = lowest.value_or(0);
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

namespace {

// A reader keeps its parser and the texts it shares for records up to this
// size, the parser's buffers grown to the largest of them; a larger record
// gets a parser of its own, given back when it is read.
constexpr qsizetype keptParserBytes = 1 << 20;

// The document of `bytes` in `parser`, or why there is none.
simdjson::error_code parse(dom::parser& parser, const QByteArray& bytes, dom::element& document) {
    return parser.parse(bytes.constData(), static_cast<std::size_t>(bytes.size())).get(document);
}

} // namespace

struct RecordReader::State {
    dom::parser parser;
    SharedTexts texts;
};

RecordReader::RecordReader() : m_state(std::make_unique<State>()) {}

RecordReader::~RecordReader() = default;

RecordReading readRecord(const QByteArray& bytes) {
    RecordReader reader;
    return reader.read(bytes);
}

RecordReading RecordReader::read(const QByteArray& bytes) {
    if (bytes.size() > maxRecordBytes)
        return notAsWritten(
            QStringLiteral("записът е по-голям от %1 MB.").arg(maxRecordBytes >> 20));
    // A record of this size is one of few, of a test of thousands of
    // pairs: its texts are made as they come, none kept.
    const bool large = bytes.size() > keptParserBytes;
    std::optional<dom::parser> ownParser;
    std::optional<SharedTexts> ownTexts;
    dom::parser& parser = large ? ownParser.emplace() : m_state->parser;
    SharedTexts& texts = large ? ownTexts.emplace(SharedTexts::Kept::None) : m_state->texts;
    dom::element document;
    if (const simdjson::error_code failed = parse(parser, bytes, document)) {
        // The strict parser says no; Qt's, which takes a little more (a tab
        // within quotes, a number beyond 64 bits), says what is wrong, or
        // writes what it read in a form the strict one takes.
        QJsonParseError error;
        const QJsonDocument lenient = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            return notAsWritten(QStringLiteral("не е цял JSON (при знак %1: %2); може да е "
                                               "прекъснат при копиране.")
                                    .arg(error.offset + 1)
                                    .arg(error.errorString()));
        const QByteArray rewritten = lenient.toJson(QJsonDocument::Compact);
        if (const simdjson::error_code again = parse(parser, rewritten, document))
            return notAsWritten(QStringLiteral("не е JSON, какъвто програмата пише (%1).")
                                    .arg(QLatin1String(simdjson::error_message(again))));
    }
    dom::object root;
    if (document.get_object().get(root) != simdjson::SUCCESS)
        return notAsWritten(QStringLiteral("не е запис на резултат (JSON обект)."));
    const std::optional<dom::element> format = valueOf(root, "format");
    std::string_view formatText;
    if (!format || format->get_string().get(formatText) != simdjson::SUCCESS ||
        textOf(formatText) != formatName)
        return notAsWritten(
            QStringLiteral("не е запис на резултат (полето „format“ не е „%1“).").arg(formatName));
    const std::optional<double> version = numberOf(valueOf(root, "version"));
    if (version && *version > recordFormatVersion)
        return RecordProblem{QStringLiteral("записан е от по-нова версия на програмата (версия на "
                                            "записа %1).")
                                 .arg(*version),
                             QStringLiteral("Обновете програмата, за да го прочетете.")};
    if (!version || *version != recordFormatVersion)
        return notAsWritten(QStringLiteral("версията на записа („version“) трябва да е %1.")
                                .arg(recordFormatVersion));

    QString problem;
    Fields fields(root, "", problem, texts);
    AttemptRecord record;
    record.attempt = fields.uuid("attempt");
    Fields testFields(fields.object("test"), "test", problem, texts);
    record.testTitle = testFields.text("title", maxTitle);
    record.testHash = testFields.text("hash", maxHash);
    Fields pupilFields(fields.object("pupil"), "pupil", problem, texts);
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
    const std::optional<dom::array> answers = fields.array("answers", maxAnswers);
    const std::optional<dom::array> explanations = fields.array("explanations", maxExplanations);
    const std::optional<dom::array> pairs =
        fields.contains("pairs") ? fields.array("pairs", maxAnswers) : std::nullopt;
    if (fields.contains("marks")) record.markRule = markRule(fields, problem);
    if (problem.isEmpty() && record.pupil.isEmpty())
        problem = QStringLiteral("името на ученика („pupil.name“) е празно");
    if (problem.isEmpty() && acceptedPupilName(record.pupil) != record.pupil)
        problem = QStringLiteral("името на ученика („pupil.name“) не е такова, каквото "
                                 "програмата приема: до %1 знака, без управляващи знаци и "
                                 "излишни интервали")
                      .arg(maxPupilName);

    record.answers =
        readList<AnswerRecord>(answers, "answers", "отговор", problem, texts, [](Fields& fields) {
            AnswerRecord answer;
            answer.left = fields.text("left", maxPhrase);
            answer.chosen = fields.text("chosen", maxPhrase);
            answer.belongs = fields.text("belongs", maxPhrase);
            answer.right = fields.flag("right");
            answer.entered = fields.time("entered");
            return answer;
        });
    record.explanations = readList<ExplanationRecord>(
        explanations, "explanations", "обяснение", problem, texts, [](Fields& fields) {
            ExplanationRecord explanation;
            explanation.left = fields.text("left", maxPhrase);
            explanation.asked = fields.time("asked");
            return explanation;
        });
    record.pairs =
        readList<PairRecord>(pairs, "pairs", "двойка", problem, texts, [](Fields& fields) {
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
