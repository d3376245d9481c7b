#include "core/datetimetext.h"

#include "core/values.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// A short text of numbers and marks put together on the stack and made a
// QString once: the report shows a date or a duration in each of thousands
// of rows.
class ShortText {
public:
    ShortText& number(qint64 value, int digits) {
        char16_t text[21];
        const char16_t* start = decimalBefore(std::end(text), value, digits);
        m_end = std::copy(start, static_cast<const char16_t*>(std::end(text)), m_end);
        return *this;
    }
    ShortText& mark(char16_t mark) {
        *m_end++ = mark;
        return *this;
    }
    // "14.03.2025".
    ShortText& date(QDate date) {
        return number(date.day(), 2)
            .mark(u'.')
            .number(date.month(), 2)
            .mark(u'.')
            .number(date.year(), 4);
    }
    QString text() const { return QString(reinterpret_cast<const QChar*>(m_text), m_end - m_text); }

private:
    char16_t m_text[128];
    char16_t* m_end = m_text;
};

} // namespace

QString isoTimeText(const QDateTime& time) {
    return time.isValid() ? time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs)
                          : QString();
}

// The form isoTimeText writes is read directly: a report reads hundreds of
// thousands of them, and the general parser takes most of that time.
QDateTime isoTimeFromText(QStringView text) {
    if (text.size() != 29 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' ||
        text[13] != u':' || text[16] != u':' || text[19] != u'.' || text[26] != u':' ||
        (text[23] != u'+' && text[23] != u'-'))
        return QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    bool ok = true;
    const auto number = [&text, &ok](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9') ok = false;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime clock(number(11, 2), number(14, 2), number(17, 2), number(20, 3));
    const int offset = (number(24, 2) * 3600 + number(27, 2) * 60) * (text[23] == u'-' ? -1 : 1);
    if (!ok || !date.isValid() || !clock.isValid() || offset > 14 * 3600 || offset < -14 * 3600)
        return QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    return QDateTime(date, clock, Qt::OffsetFromUTC, offset);
}

QString shownDate(QDate date) {
    return ShortText().date(date).text();
}

QString shownClock(QTime time) {
    ShortText text;
    text.number(time.hour(), 2).mark(u':').number(time.minute(), 2);
    if (time.second() != 0) text.mark(u':').number(time.second(), 2);
    return text.text();
}

QString shownDateTime(const QDateTime& time) {
    if (!time.isValid()) return {};
    const QDate date = time.date();
    const QTime clock = time.time();
    return ShortText()
        .date(date)
        .mark(u' ')
        .number(clock.hour(), 2)
        .mark(u':')
        .number(clock.minute(), 2)
        .text();
}

QString durationText(qint64 seconds) {
    ShortText text;
    if (seconds >= 3600) text.number(seconds / 3600, 1).mark(u':');
    return text.number(seconds / 60 % 60, 2).mark(u':').number(seconds % 60, 2).text();
}

// Made by hand and appended at once, as formatting through QDateTime, or a
// letter at a time, takes most of the time of a large table.
SpreadsheetTime::SpreadsheetTime(const QDateTime& time) {
    if (!time.isValid()) return;
    // The wall clock of the time's own offset, from its milliseconds: one
    // calendar conversion instead of one for each of date() and time().
    constexpr qint64 msPerDay = 24 * 60 * 60 * 1000;
    constexpr qint64 julianDayOfEpoch = 2440588;
    const qint64 local = time.toMSecsSinceEpoch() + qint64(time.offsetFromUtc()) * 1000;
    qint64 days = local / msPerDay;
    qint64 msOfDay = local % msPerDay;
    if (msOfDay < 0) {
        msOfDay += msPerDay;
        --days;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    QDate::fromJulianDay(julianDayOfEpoch + days).getDate(&year, &month, &day);
    const qint64 seconds = msOfDay / 1000;
    // Written from its end, so that the year may take any number of digits.
    char16_t* start = std::end(m_text);
    for (const auto& [value, mark] :
         {std::pair{seconds % 60, u':'}, std::pair{seconds / 60 % 60, u':'},
          std::pair{seconds / 3600, u' '}, std::pair{qint64(day), u'-'},
          std::pair{qint64(month), u'-'}}) {
        start = decimalBefore(start, value, 2);
        *--start = mark;
    }
    m_start = decimalBefore(start, year, 4);
}

QString fileNameTime(const QDateTime& time) {
    if (!time.isValid()) return {};
    const QDate date = time.date();
    const QTime clock = time.time();
    return ShortText()
        .number(date.year(), 4)
        .number(date.month(), 2)
        .number(date.day(), 2)
        .mark(u'-')
        .number(clock.hour(), 2)
        .number(clock.minute(), 2)
        .number(clock.second(), 2)
        .text();
}
