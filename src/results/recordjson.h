#pragma once

#include "core/outcome.h"
#include "results/attemptrecord.h"
#include "results/recordproblem.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The JSON form of a record: one UTF-8 document a file, marked with its
// format and version so that a newer record is told apart from a broken one.

// Records larger than this are refused before they are parsed. It holds a
// record of the largest test (maxAnswers answers) whose phrases average up
// to some 50 bytes (25 Cyrillic letters); the limits of the single fields
// would allow records of hundreds of megabytes, which no report could
// take in, so this, not they, bounds a record. Parsing takes several times
// its size.
inline constexpr qint64 maxRecordBytes = 8LL * 1024 * 1024;

QByteArray recordJson(const AttemptRecord& record);

// A record, or what is wrong with the bytes and how to mend it. Every field
// is checked: a record that reads is one this program could have written.
using RecordReading = Outcome<AttemptRecord, RecordProblem>;
RecordReading readRecord(const QByteArray& bytes);

// Reads records one after another, as a report does thousands: the parser's
// buffers are kept, and a text met before (the phrases of a test repeat in
// every record of it) is shared, not made again. One reader a thread.
class RecordReader {
public:
    RecordReader();
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    RecordReading read(const QByteArray& bytes);

    struct State;

private:
    std::unique_ptr<State> m_state;
};
