#pragma once

// The promises the record reader and the report keep, whatever a file in
// the results folder holds: checked by the fuzz target on each input it
// tries and by the test suite on every input it kept.

#include "report/classreport.h"
#include "results/recordjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fuzz {

// C0 but tab and line breaks, DEL, C1: what neither the page nor a table
// may carry.
inline bool hasControlCharacter(QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || (u >= 0x7F && u <= 0x9F))
            return true;
    }
    return false;
}

// Where a record read differs from what Qt's JSON classes read in the same
// bytes, or nothing: the fast parser the records are read with must read
// what Qt, which writes them, means.
inline const char* differsFromQtReading(const QByteArray& bytes, const AttemptRecord& r) {
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject()) return "a record read is a JSON object to Qt too";
    const QJsonObject root = document.object();
    const auto text = [](const QJsonObject& object, const char* key) {
        return object.value(QLatin1String(key)).toString();
    };
    const QJsonObject pupil = root.value(QLatin1String("pupil")).toObject();
    const QJsonObject test = root.value(QLatin1String("test")).toObject();
    if (text(pupil, "name") != r.pupil || text(pupil, "login") != r.login ||
        text(pupil, "computer") != r.computer || text(test, "title") != r.testTitle ||
        text(test, "hash") != r.testHash || text(root, "result") != r.result ||
        root.value(QLatin1String("percent")).toInt(-1) != r.percent ||
        root.value(QLatin1String("takenBack")).toInt(-1) != r.takenBack)
        return "a record's fields read as Qt reads them";
    const QJsonArray answers = root.value(QLatin1String("answers")).toArray();
    if (answers.size() != r.answers.size()) return "a record's answers are Qt's";
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const QJsonObject answer = answers.at(i).toObject();
        const AnswerRecord& read = r.answers[i];
        if (text(answer, "left") != read.left || text(answer, "chosen") != read.chosen ||
            text(answer, "belongs") != read.belongs ||
            answer.value(QLatin1String("right")).toBool() != read.right)
            return "a record's answers are Qt's";
    }
    const QJsonArray pairs = root.value(QLatin1String("pairs")).toArray();
    if (pairs.size() != r.pairs.size()) return "a record's pairs are Qt's";
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const QJsonObject pair = pairs.at(i).toObject();
        if (text(pair, "left") != r.pairs[i].left || text(pair, "belongs") != r.pairs[i].belongs)
            return "a record's pairs are Qt's";
    }
    return nullptr;
}

// Which promise is broken, or nothing: a record or a problem that says what; a
// record read is written back the same, has an attempt id, keeps the limits
// and its result agrees with its numbers; the report and its tables are made
// whole from it and from the problem, and carry no control character.
inline const char* brokenRecordPromise(const QByteArray& bytes) {
    const RecordReading reading = readRecord(bytes);
    if (!reading && reading.error().what.isEmpty()) return "a record or a problem";
    if (reading) {
        const RecordReading again = readRecord(recordJson(*reading));
        if (!again) return "a record read is written so that it reads back";
        if (*again != *reading) return "a record reads back the same";
        const AttemptRecord& r = *reading;
        if (r.attempt.isNull()) return "every record read has an attempt id";
        if (r.pupil.size() > maxPupilName || r.answers.size() > maxAnswers ||
            r.explanations.size() > maxExplanations || r.rightCount > r.combinations ||
            r.answers.size() > r.combinations)
            return "a record read keeps the limits";
        if (r.finished != (r.result == QStringLiteral("Верни: %1%").arg(r.percent)))
            return "a finished record's result is its percent";
        if (const char* differs = differsFromQtReading(bytes, r)) return differs;
    }
    const QList<RecordFile> files = {
        reading ? RecordFile{QStringLiteral("a.json"), *reading, {}}
                : RecordFile{QStringLiteral("a.json"), std::nullopt, reading.error().text()}};
    const QByteArray page = reportHtml(files, QDateTime::currentDateTime());
    if (!page.endsWith("</html>\n")) return "the report is whole";
    const QByteArray results = resultsCsv(files);
    const QByteArray answers = answersCsv(files);
    if (!results.startsWith("\xEF\xBB\xBF") || !answers.endsWith("\r\n"))
        return "the tables are whole";
    for (const QByteArray* bytes : {&page, &results, &answers}) {
        if (hasControlCharacter(QString::fromUtf8(*bytes)))
            return "no control character but tab and line breaks reaches the page or a table";
    }
    return nullptr;
}

} // namespace fuzz
