/*
 * Checks the text forms of dates, times and durations: the ISO 8601 text a record stores and reads
 * back, the day.month.year and clock texts shown on screen, a compact file-name form, a
 * spreadsheet form, and a duration that gains an hours field only from one hour on. An invalid
 * QDateTime gives an empty text in every form tried here.
 */
#include "core/datetimetext.h"

#include <gtest/gtest.h>

namespace {

// A fixed sample moment with milliseconds, two hours east of UTC, used by the tests below.
const QDateTime sofia(QDate(2025, 3, 14), QTime(9, 30, 5, 120), Qt::OffsetFromUTC, 2 * 3600);

TEST(DateTimeText, ARecordsTimeReadsBackWithItsOffsetWhicheverWayItIsWritten) {
    EXPECT_EQ(isoTimeText(sofia), QStringLiteral("2025-03-14T09:30:05.120+02:00"));
    EXPECT_EQ(isoTimeText(QDateTime()), QString());
    // Valid cases must keep their offset. The Z case is the same instant as sofia expressed in
    // UTC, and -9000 seconds is the -02:30 offset (2.5 × 3600). An impossible day, hour 25, a
    // malformed minute and plain words all read back as invalid.
    const struct {
        const char* text;
        QDateTime time; // invalid: not a time
    } cases[] = {
        {"2025-03-14T09:30:05.120+02:00", sofia},
        {"2025-03-14T07:30:05.120Z", sofia.toUTC()},
        {"2025-03-14T09:30:05.120-02:30",
         QDateTime(QDate(2025, 3, 14), QTime(9, 30, 5, 120), Qt::OffsetFromUTC, -9000)},
        {"2025-02-30T09:30:05.120+02:00", {}},
        {"2025-03-14T25:30:05.120+02:00", {}},
        {"2025-03-14T09:3x:05.120+02:00", {}},
        {"вчера", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QDateTime read = isoTimeFromText(QString::fromUtf8(c.text));
        EXPECT_EQ(read.isValid(), c.time.isValid());
        if (!c.time.isValid()) continue;
        EXPECT_EQ(read, c.time);
        // QDateTime equality compares instants only, so the offset has to be checked on its own.
        EXPECT_EQ(read.offsetFromUtc(), c.time.offsetFromUtc());
    }
}

TEST(DateTimeText, TimesAreShownInTheirOwnOffset) {
    EXPECT_EQ(shownDateTime(sofia), QStringLiteral("14.03.2025 09:30"));
    EXPECT_EQ(shownDateTime(QDateTime()), QString());
    EXPECT_EQ(shownDate(QDate(987, 1, 2)), QStringLiteral("02.01.0987"));
    EXPECT_EQ(shownClock(QTime(7, 5)), QStringLiteral("07:05"));
    EXPECT_EQ(shownClock(QTime(7, 5, 9)), QStringLiteral("07:05:09"));
    EXPECT_EQ(fileNameTime(sofia), QStringLiteral("20250314-093005"));
    EXPECT_EQ(fileNameTime(QDateTime()), QString());

    EXPECT_EQ(SpreadsheetTime(sofia).text(), u"2025-03-14 09:30:05");
    EXPECT_TRUE(SpreadsheetTime(QDateTime()).text().isEmpty());
    // Before 1970 and west of Greenwich the day still starts at midnight.
    EXPECT_EQ(SpreadsheetTime(
                  QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59), Qt::OffsetFromUTC, -5 * 3600))
                  .text(),
              u"1969-12-31 23:59:59");
}

TEST(DateTimeText, ADurationShowsHoursOnlyFromAnHourOn) {
    // 255 s is 4 min 15 s, shown as 04:15, and 3599 is the last value without hours. 36065 s is 10
    // h 1 min 5 s, shown as 10:01:05, with the hours field not padded.
    const struct {
        qint64 seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"}, {255, "04:15"}, {3599, "59:59"}, {3600, "1:00:00"}, {36000 + 65, "10:01:05"}};
    for (const auto& c : cases)
        EXPECT_EQ(durationText(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

} // namespace
