#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <iterator>

// Dates, times and durations as the program writes them as text, and the
// form it reads back. Every place that shows or keeps a time uses these, so
// that a date reads alike in a record, the report, its tables and a cell.

// "2025-03-14T09:30:00.000+02:00": a time as a record keeps it, in its own
// offset from UTC; empty for an invalid time.
QString isoTimeText(const QDateTime& time);
// A time as isoTimeText writes it, or in any other ISO 8601 form; invalid
// when the text is none.
QDateTime isoTimeFromText(QStringView text);

// "14.03.2025".
QString shownDate(QDate date);
// "09:30", or "09:30:15" when the seconds are not 0.
QString shownClock(QTime time);
// "14.03.2025 09:30", the time as its own offset has it; empty for an
// invalid time.
QString shownDateTime(const QDateTime& time);
// "4:15", or "1:04:15" from an hour on.
QString durationText(qint64 seconds);

// "2025-03-14 09:30:00", the time in its own offset, as spreadsheets read a
// date and time; empty for an invalid time. Made on the stack: a table of
// answers has a time in each row.
class SpreadsheetTime {
public:
    explicit SpreadsheetTime(const QDateTime& time);
    QStringView text() const { return QStringView(m_start, std::end(m_text)); }

private:
    char16_t m_text[40];
    const char16_t* m_start = std::end(m_text);
};

// "20250314-093000": a time in a file name, where names sort as the times
// do; empty for an invalid time.
QString fileNameTime(const QDateTime& time);
