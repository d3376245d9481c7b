// The class report and its tables, from records and from a folder.
#include "fixtures/records.h"
#include "report/classreport.h"
#include "report/reportfolder.h"
#include "results/recordjson.h"
#include "results/resultsfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a class's records in memory or in a temporary folder and checks the HTML report and the
// two semicolon-separated tables made from them. The in-memory set mixes two tests, an unfinished
// attempt, pupil names that are markup, hold the delimiter and quotes, or look like a formula, and
// one file that did not read, so escaping, grouping and ordering are checked together. The folder
// tests write files with put, read them back with text, and check that writeReport counts bad
// files without stopping and keeps away from a report.html the page signature is missing from.
QList<RecordFile> classOf() {
    QList<RecordFile> files;
    files.append(
        {QStringLiteral("a.json"), fixtures::makeRecord(QStringLiteral("Иван Петров")), {}});
    files.append({QStringLiteral("b.json"),
                  fixtures::makeRecord(QStringLiteral("<script>alert(1)</script>"), 25, 25),
                  {}});
    AttemptRecord unfinished =
        fixtures::leftUnfinished(fixtures::makeRecord(QStringLiteral("Мария; \"Мими\""), 25, 0));
    unfinished.answers = unfinished.answers.mid(0, 4);
    files.append({QStringLiteral("c.json"), unfinished, {}});
    AttemptRecord other = fixtures::makeRecord(QStringLiteral("=HYPERLINK(\"x\")"), 4, 1);
    other.testTitle = QStringLiteral("Столици");
    other.testHash = QStringLiteral("0123");
    files.append({QStringLiteral("d.json"), other, {}});
    files.append({QStringLiteral("broken.json"), std::nullopt, QStringLiteral("не е цял JSON")});
    return files;
}

TEST(ClassReport, ThePageListsEveryPupilPerTestWithItsChartsAndTheUnreadable) {
    const QString html = QString::fromUtf8(reportHtml(classOf(), QDateTime::currentDateTime()));
    // The page starts with reportSignature; the last test's report.html lacks it and is left
    // alone.
    EXPECT_TRUE(html.startsWith(QLatin1String(reportSignature)));
    // One section per test: "Латински пословици" and "Столици"; broken.json adds none.
    EXPECT_EQ(html.count(QStringLiteral("<section class=\"test\"")), 2);
    EXPECT_EQ(html.count(QStringLiteral("<svg class=\"distribution\"")), 2);
    EXPECT_EQ(html.count(QStringLiteral("<svg class=\"pairs\"")), 2);
    EXPECT_EQ(html.count(QStringLiteral("<rect class=\"band\"")), 20);
    // Latin sayings before capitals, pupils by name.
    EXPECT_LT(html.indexOf(QStringLiteral("Латински пословици")),
              html.indexOf(QStringLiteral("<h2>Столици")));
    // Pupils sort by name, and '<' comes before any Cyrillic letter, so the escaped script name is
    // listed before Иван.
    EXPECT_LT(html.indexOf(QStringLiteral("&lt;script&gt;")), html.indexOf(QStringLiteral("Иван")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Верни: 48%</td>")));
    EXPECT_TRUE(
        html.contains(QStringLiteral("<tr class=\"unfinished\"><td>Мария; &quot;Мими&quot;</td>"
                                     "<td>незавършен</td>")));
    // 04:15 is the 255 seconds the table shows for the same attempt.
    EXPECT_TRUE(
        html.contains(QStringLiteral("<td class=\"num\">04:15</td><td>14.03.2025 09:30</td>")));
    // Of two finished attempts, one got pair 13 wrong, choosing meaning 14.
    EXPECT_TRUE(html.contains(QStringLiteral("1 от 2; най-често грешно: „значение 14“ (1)")));
    EXPECT_TRUE(html.contains(QStringLiteral("<code>broken.json</code>: не е цял JSON")));
    // Three attempts of the Latin test come from a, b and c; only c is unfinished.
    EXPECT_TRUE(html.contains(QStringLiteral("3 опита, 2 завършени")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</html>\n")));
}

TEST(ClassReport, TheTablesOpenInASpreadsheetWithNamesAsText) {
    const QList<RecordFile> files = classOf();
    // The table opens with a UTF-8 byte order mark and ends rows with CRLF, so rows are split
    // after the first three bytes.
    const QByteArray results = resultsCsv(files);
    ASSERT_TRUE(results.startsWith("\xEF\xBB\xBF"));
    const QStringList rows = QString::fromUtf8(results.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(rows.size(), 6); // header, four attempts, the empty end
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Тест;Ученик;Потребител;")));
    // Rows follow the order of the files, not the page's order by name: rows 1 to 4 are a, b, c
    // and d.
    EXPECT_TRUE(rows[1].startsWith(
        QStringLiteral("Латински пословици;Иван Петров;ucenik;kabinet-3;2025-03-14 09:30:00;"
                       "2025-03-14 09:34:15;255;да;Верни: 48%;48;12;25;25;2;sententia 3;")));
    // A field holding ';' or '"' is quoted, with its inner quotes doubled.
    EXPECT_TRUE(
        rows[3].startsWith(QStringLiteral("Латински пословици;\"Мария; \"\"Мими\"\"\";ucenik;")));
    // The unfinished attempt leaves its finish, result and score fields empty.
    EXPECT_TRUE(rows[3].contains(QStringLiteral(";не;;;;25;4;")));
    // Never run as a formula.
    EXPECT_TRUE(rows[4].startsWith(QStringLiteral("Столици;\"'=HYPERLINK(\"\"x\"\")\";")));

    const QByteArray answers = answersCsv(files);
    ASSERT_TRUE(answers.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(answers.mid(3)).split(QStringLiteral("\r\n"));
    // A header, 25 answers each for a and b, the four kept for c, four for d, and the empty piece
    // after the last CRLF.
    EXPECT_EQ(lines.size(), 1 + 25 + 25 + 4 + 4 + 1);
    EXPECT_EQ(lines[13], QStringLiteral("Латински пословици;Иван Петров;2025-03-14 09:30:00;13;"
                                        "sententia 13;значение 14;значение 13;не;"
                                        "2025-03-14 09:32:10"));
}

// A time reads as the clock showed it where the record was made, whatever
// its offset, on either side of 1970 and of midnight.
TEST(ClassReport, TimesReadAsTheirOwnClockShowedThem) {
    // The case at 23:59:59.999 must show :59, so milliseconds are dropped and never rounded up
    // into the next day or year.
    const struct {
        QDateTime started;
        const char* shown;
    } cases[] = {
        {QDateTime(QDate(2025, 3, 14), QTime(9, 30, 5), Qt::OffsetFromUTC, 7200),
         "2025-03-14 09:30:05"},
        {QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, -5 * 3600),
         "2025-01-01 00:00:00"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59), Qt::OffsetFromUTC, 14 * 3600),
         "2024-12-31 23:59:59"},
        {QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 999), Qt::OffsetFromUTC, 3600),
         "1969-12-31 23:59:59"},
        {QDateTime(QDate(2024, 2, 29), QTime(12, 0), Qt::UTC), "2024-02-29 12:00:00"},
    };
    for (const auto& c : cases) {
        const QList<RecordFile> files{{QStringLiteral("a.json"),
                                       fixtures::makeRecord(QStringLiteral("Ана"), 1, 1, c.started),
                                       {}}};
        const QString results = QString::fromUtf8(resultsCsv(files));
        // The semicolons on both sides make the time match a whole field, not part of one.
        EXPECT_TRUE(results.contains(QStringLiteral(";%1;").arg(QLatin1String(c.shown))))
            << c.shown << "\n"
            << results.toStdString();
    }
}

// ASSERT_TRUE in a void helper returns from the helper only; the test goes on and fails later on
// the missing file.
void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// EXPECT_TRUE is used because ASSERT_TRUE cannot return from a function that returns a value.
QString text(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

TEST(ClassReport, AFolderReportReadsEveryRecordAndIsNeverStoppedByABadOne) {
    QTemporaryDir dir;
    // The second path is a local folder inside the temporary directory, so nothing is written
    // outside it.
    const ResultsFolder folder(dir.path(), dir.filePath(QStringLiteral("local")));
    for (const char* name : {"Иван", "Мария"})
        folder.save(fixtures::makeRecord(QString::fromUtf8(name)));
    put(dir.filePath(QStringLiteral("zz-garbage.json")), "{\"format\": \"ziven-result\", ");
    put(dir.filePath(QStringLiteral("zz-newer.json")),
        R"({"format": "ziven-result", "version": 7})");
    // What a write in progress leaves is not a record.
    put(dir.filePath(QStringLiteral("x.json.Ab12Cd")), "{");

    ReportWritten written = writeReport(dir.path());
    EXPECT_EQ(written.error, std::nullopt);
    EXPECT_EQ(written.records, 2);
    // Only the cut JSON and the version-7 file are unreadable.
    EXPECT_EQ(written.unreadable, 2);
    // All records come from makeRecord with its default test, so there is a single test.
    EXPECT_EQ(written.tests, 1);
    QString html = text(dir.filePath(QStringLiteral("report.html")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Иван</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<code>zz-garbage.json</code>: не е цял JSON")));
    EXPECT_TRUE(html.contains(QStringLiteral("<code>zz-newer.json</code>: записан е от по-нова")));

    // Writing again must replace the program's own report.html made by the first call.
    folder.save(fixtures::makeRecord(QStringLiteral("Петър")));
    written = writeReport(dir.path());
    EXPECT_EQ(written.records, 3);
    html = text(dir.filePath(QStringLiteral("report.html")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Петър</td>")));
    // The header and three rows, each ending in CRLF.
    EXPECT_EQ(text(dir.filePath(QStringLiteral("results.csv"))).count(QStringLiteral("\r\n")), 4);
}

TEST(ClassReport, AReportHtmlThatIsNotThisProgramsIsLeftAlone) {
    QTemporaryDir dir;
    put(dir.filePath(QStringLiteral("report.html")), "<html>the school's own page</html>");
    const ReportWritten written = writeReport(dir.path());
    ASSERT_TRUE(written.error);
    EXPECT_TRUE(written.error->contains(QStringLiteral("report.html")));
    EXPECT_EQ(text(dir.filePath(QStringLiteral("report.html"))),
              QStringLiteral("<html>the school's own page</html>"));
    // The refusal comes before any table is written.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("results.csv"))));
}

} // namespace
