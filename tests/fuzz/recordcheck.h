#pragma once

// The promises the record reader and the report keep, whatever a file in
// the results folder holds: checked by the fuzz target on each input it
// tries and by the test suite on every input it kept.

#include "report/classreport.h"
#include "results/recordjson.h"

namespace fuzz {

// Which promise is broken, or nothing: a record or a problem, never both; a
// record read is written back the same; the report and its tables are made
// whole from it and from the problem.
inline const char* brokenRecordPromise(const QByteArray& bytes) {
    const RecordReading reading = readRecord(bytes);
    if (reading.record.has_value() == !reading.problem.isEmpty()) return "a record xor a problem";
    if (reading.record) {
        const RecordReading again = readRecord(recordJson(*reading.record));
        if (!again.record) return "a record read is written so that it reads back";
        if (*again.record != *reading.record) return "a record reads back the same";
    }
    const QList<RecordFile> files = {{QStringLiteral("a.json"), reading.record, reading.problem}};
    if (!reportHtml(files, QDateTime::currentDateTime()).endsWith("</html>\n"))
        return "the report is whole";
    if (!resultsCsv(files).startsWith("\xEF\xBB\xBF") || !answersCsv(files).endsWith("\r\n"))
        return "the tables are whole";
    return nullptr;
}

} // namespace fuzz
