#pragma once

// The promises the record reader and the report keep, whatever a file in
// the results folder holds: checked by the fuzz target on each input it
// tries and by the test suite on every input it kept.

#include "report/classreport.h"
#include "results/recordjson.h"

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
