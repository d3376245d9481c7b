#include "cellformats.h"

#include "core/datetimetext.h"

#include <QDate>
#include <QTime>

#include <cmath>

NumberKind kindOfFormat(int id, const QString& code) {
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return id == 22 ? NumberKind::DateTime : NumberKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return NumberKind::Time;
    if (id == 9 || id == 10) return NumberKind::Percent;
    if (code.isEmpty()) return NumberKind::Plain;
    // What the format shows, without its quoted texts, [colours] and escapes.
    QString shown;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'[') {
            bracket = true;
        } else if (c == u']') {
            bracket = false;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (!bracket) {
            shown += c.toLower();
        }
        if (c == u';') break; // the first section tells
    }
    const bool date = shown.contains(u'd') || shown.contains(u'y');
    const bool time = shown.contains(u'h') || shown.contains(u's');
    if (date && time) return NumberKind::DateTime;
    if (date) return NumberKind::Date;
    if (time) return NumberKind::Time;
    if (shown.contains(u'%')) return NumberKind::Percent;
    return NumberKind::Plain;
}

QString numberText(double value) {
    if (value == 0) return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString serialDateText(double serial, NumberKind kind, bool date1904) {
    // LibreOffice writes dates before 1900 as days before the start.
    if (!std::isfinite(serial) || serial < -693593 || serial > 2958465) return numberText(serial);
    double days = std::floor(serial);
    // Seconds rounded, so 0.99999999 of a day is midnight of the next.
    qint64 seconds = std::llround((serial - days) * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    QDate date;
    if (date1904) {
        date = QDate(1904, 1, 1).addDays(qint64(days));
    } else {
        // Day 60 is the 29th of February 1900, a day that never was; days
        // before day 1 (LibreOffice's) count back from the 30th of December.
        date = days >= 1 && days < 60 ? QDate(1899, 12, 31).addDays(qint64(days))
                                      : QDate(1899, 12, 30).addDays(qint64(days));
    }
    const QString clock = shownClock(QTime(0, 0).addSecs(int(seconds)));
    switch (kind) {
    case NumberKind::Time:
        return clock;
    case NumberKind::DateTime:
        return shownDate(date) + u' ' + clock;
    default:
        return shownDate(date);
    }
}
