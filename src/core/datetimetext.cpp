#include "core/datetimetext.h"

#include "core/values.h"

#include <iterator>
#include <utility>

namespace {

QString padded(int value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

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
    return padded(date.day(), 2) + u'.' + padded(date.month(), 2) + u'.' + padded(date.year(), 4);
}

QString shownClock(QTime time) {
    QString text = padded(time.hour(), 2) + u':' + padded(time.minute(), 2);
    if (time.second() != 0) text += u':' + padded(time.second(), 2);
    return text;
}

QString shownDateTime(const QDateTime& time) {
    if (!time.isValid()) return {};
    const QTime clock = time.time();
    return shownDate(time.date()) + u' ' + padded(clock.hour(), 2) + u':' +
           padded(clock.minute(), 2);
}

QString durationText(qint64 seconds) {
    const qint64 h = seconds / 3600;
    const qint64 m = seconds / 60 % 60;
    const qint64 s = seconds % 60;
    const QString ms =
        QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return h > 0 ? QStringLiteral("%1:%2").arg(h).arg(ms) : ms;
}

// Made by hand and appended at once, as formatting through QDateTime, or a
// letter at a time, takes most of the time of a large table.
void appendSpreadsheetTime(QString& out, const QDateTime& time) {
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
    char16_t text[40];
    char16_t* start = std::end(text);
    for (const auto& [value, mark] :
         {std::pair{seconds % 60, u':'}, std::pair{seconds / 60 % 60, u':'},
          std::pair{seconds / 3600, u' '}, std::pair{qint64(day), u'-'},
          std::pair{qint64(month), u'-'}}) {
        start = decimalBefore(start, value, 2);
        *--start = mark;
    }
    start = decimalBefore(start, year, 4);
    out.append(reinterpret_cast<const QChar*>(start), std::end(text) - start);
}

QString fileNameTime(const QDateTime& time) {
    if (!time.isValid()) return {};
    const QDate date = time.date();
    const QTime clock = time.time();
    return padded(date.year(), 4) + padded(date.month(), 2) + padded(date.day(), 2) + u'-' +
           padded(clock.hour(), 2) + padded(clock.minute(), 2) + padded(clock.second(), 2);
}
