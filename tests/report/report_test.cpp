// The class report and its tables, from records and from a folder.
#include "fixtures/files.h"
#include "fixtures/records.h"
#include "report/classreport.h"
#include "report/reportfolder.h"
#include "report/reportsummary.h"
#include "results/recordjson.h"
#include "results/resultsfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Four records and one unreadable file. The names are chosen to need escaping: HTML markup, a
// separator and quotes, and a formula.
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
    // Its own title and hash make this a second test on the page.
    AttemptRecord other = fixtures::makeRecord(QStringLiteral("=HYPERLINK(\"x\")"), 4, 1);
    other.testTitle = QStringLiteral("Столици");
    other.testHash = QStringLiteral("0123");
    files.append({QStringLiteral("d.json"), other, {}});
    files.append({QStringLiteral("broken.json"), std::nullopt, QStringLiteral("не е цял JSON")});
    return files;
}

// What the page and its charts show, counted once: finished attempts only,
// the tests and pupils in order, the hardest pairs first, and of wrong
// partners chosen equally often the first in text order.
TEST(ReportSummary, CountsTheFinishedAttemptsOfEachTestOnce) {
    // Борис and мария both get pair 2 wrong, one choosing meaning 1 and the other meaning 3. With
    // the counts tied, the first in text order, meaning 1, is kept.
    AttemptRecord tied = fixtures::makeRecord(QStringLiteral("Борис"), 4, 1);
    tied.answers[1].chosen = QStringLiteral("значение 1"); // the other chose "значение 3"
    AttemptRecord otherTest = fixtures::makeRecord(QStringLiteral("Иван"), 2, 2);
    otherTest.testTitle = QStringLiteral("алгебра");
    const QList<RecordFile> files = {
        {QStringLiteral("a.json"), fixtures::makeRecord(QStringLiteral("Иван"), 4, 4), {}},
        {QStringLiteral("b.json"), fixtures::makeRecord(QStringLiteral("мария"), 4, 1), {}},
        {QStringLiteral("c.json"), tied, {}},
        {QStringLiteral("d.json"),
         fixtures::leftUnfinished(fixtures::makeRecord(QStringLiteral("Ася"), 4, 0)),
         {}},
        {QStringLiteral("e.json"), otherTest, {}},
        {QStringLiteral("f.json"), std::nullopt, QStringLiteral("не е цял JSON")},
        {QStringLiteral("g.json"), std::nullopt, QStringLiteral("копие"),
         RecordFile::Omission::Copy},
    };
    const ReportSummary summary = summarize(files);
    // Every file holding a record counts, the unfinished one too. Unreadable files and copies are
    // counted apart, each by its omission.
    EXPECT_EQ(summary.records, 5);
    EXPECT_EQ(summary.omittedAs(RecordFile::Omission::Unreadable), 1);
    EXPECT_EQ(summary.omittedAs(RecordFile::Omission::Copy), 1);
    ASSERT_EQ(summary.tests.size(), 2);
    // Tests are sorted by title, so алгебра comes first.
    EXPECT_EQ(summary.tests[0].title, QStringLiteral("алгебра"));

    const TestSummary& test = summary.tests[1];
    QStringList pupils;
    for (const AttemptRecord* attempt : test.attempts)
        pupils << attempt->pupil;
    // Attempts are sorted by name regardless of case ("мария" after "Иван"), and the unfinished
    // one is listed as well.
    EXPECT_EQ(pupils.join(u','), QStringLiteral("Ася,Борис,Иван,мария"));
    EXPECT_EQ(test.finished, 3);
    // Only finished attempts count: (100 + 25 + 25) / 3 = 50.
    EXPECT_DOUBLE_EQ(test.averagePercent, 50.0);
    // Ten bands of ten percent: the two 25% attempts fall in band 2, and 100% falls in the last
    // band.
    EXPECT_EQ(test.bands, (std::array<int, 10>{0, 0, 2, 0, 0, 0, 0, 0, 0, 1}));
    QStringList pairs;
    for (const PairSummary& pair : test.pairs)
        pairs << QStringLiteral("%1 %2 %3 %4")
                     .arg(pair.left)
                     .arg(pair.right)
                     .arg(pair.mostChosenWrong)
                     .arg(pair.mostChosenWrongCount);
    // Иван got every pair right and the other two only pair 1. So pairs 2 to 4 (1 right each) come
    // before pair 1 (3 right). Pair 1 has no wrong partner, which shows as an empty name and 0.
    EXPECT_EQ(pairs.join(u'|'), QStringLiteral("sententia 2 1 значение 1 1|sententia 3 1 "
                                               "значение 4 2|sententia 4 1 значение 1 2|"
                                               "sententia 1 3  0"));
}

TEST(ClassReport, ThePageListsEveryPupilPerTestWithItsChartsAndTheUnreadable) {
    const QString html = QString::fromUtf8(reportHtml(classOf(), QDateTime::currentDateTime()));
    EXPECT_TRUE(html.startsWith(QLatin1String(reportSignature)));
    EXPECT_EQ(html.count(QStringLiteral("<section class=\"test\"")), 2);
    EXPECT_EQ(html.count(QStringLiteral("<svg class=\"distribution\"")), 2);
    EXPECT_EQ(html.count(QStringLiteral("<svg class=\"pairs\"")), 2);
    // Each distribution chart draws 10 bands, one for each tenth.
    EXPECT_EQ(html.count(QStringLiteral("<rect class=\"band\"")), 20);
    // Latin sayings before capitals, pupils by name.
    EXPECT_LT(html.indexOf(QStringLiteral("Латински пословици")),
              html.indexOf(QStringLiteral("<h2>Столици")));
    // The script name is escaped, and sorted by name it comes before the Cyrillic one.
    EXPECT_LT(html.indexOf(QStringLiteral("&lt;script&gt;")), html.indexOf(QStringLiteral("Иван")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Верни: 48%</td>")));
    EXPECT_TRUE(
        html.contains(QStringLiteral("<tr class=\"unfinished\"><td>Мария; &quot;Мими&quot;</td>"
                                     "<td>незавършен</td>")));
    // The duration in minutes and seconds: 09:30:00 to 09:34:15 is 255 s, the figure the table
    // gives in seconds.
    EXPECT_TRUE(
        html.contains(QStringLiteral("<td class=\"num\">04:15</td><td>14.03.2025 09:30</td>")));
    // Of two finished attempts, one got pair 13 wrong, choosing meaning 14.
    EXPECT_TRUE(html.contains(QStringLiteral("1 от 2; най-често грешно: „значение 14“ (1)")));
    EXPECT_TRUE(html.contains(QStringLiteral("<code>broken.json</code>: не е цял JSON")));
    EXPECT_TRUE(html.contains(QStringLiteral("3 опита, 2 завършени")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</html>\n")));
}

TEST(ClassReport, TheTablesOpenInASpreadsheetWithNamesAsText) {
    const QList<RecordFile> files = classOf();
    const QByteArray results = resultsCsv(files);
    // Both tables start with the UTF-8 byte order mark, so a spreadsheet reads the Cyrillic right.
    // It is cut off before splitting.
    ASSERT_TRUE(results.startsWith("\xEF\xBB\xBF"));
    const QStringList rows = QString::fromUtf8(results.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(rows.size(), 6); // header, four attempts, the empty end
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Тест;Ученик;Потребител;")));
    EXPECT_TRUE(rows[1].startsWith(
        QStringLiteral("Латински пословици;Иван Петров;ucenik;kabinet-3;2025-03-14 09:30:00;"
                       "2025-03-14 09:34:15;255;да;Верни: 48%;48;12;25;25;2;sententia 3;")));
    EXPECT_TRUE(
        rows[3].startsWith(QStringLiteral("Латински пословици;\"Мария; \"\"Мими\"\"\";ucenik;")));
    // The unfinished attempt has "не" for finished and empty result, percent and right count, but
    // still its 25 pairs and 4 answers.
    EXPECT_TRUE(rows[3].contains(QStringLiteral(";не;;;;25;4;")));
    // Never run as a formula.
    EXPECT_TRUE(rows[4].startsWith(QStringLiteral("Столици;\"'=HYPERLINK(\"\"x\"\")\";")));

    const QByteArray answers = answersCsv(files);
    ASSERT_TRUE(answers.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(answers.mid(3)).split(QStringLiteral("\r\n"));
    // One line for each answer kept: 25 + 25 + 4 + 4, with the header and the empty end.
    EXPECT_EQ(lines.size(), 1 + 25 + 25 + 4 + 4 + 1);
    // The 13th answer of the first record: its number, left phrase, the meaning chosen, the right
    // one, whether it was right, and the time.
    EXPECT_EQ(lines[13], QStringLiteral("Латински пословици;Иван Петров;2025-03-14 09:30:00;13;"
                                        "sententia 13;значение 14;значение 13;не;"
                                        "2025-03-14 09:32:10"));
}

// A time reads as the clock showed it where the record was made, whatever
// its offset, on either side of 1970 and of midnight.
TEST(ClassReport, TimesReadAsTheirOwnClockShowedThem) {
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
        // With one record of one pair, the start time's cell is easy to find between separators.
        const QList<RecordFile> files{{QStringLiteral("a.json"),
                                       fixtures::makeRecord(QStringLiteral("Ана"), 1, 1, c.started),
                                       {}}};
        const QString results = QString::fromUtf8(resultsCsv(files));
        EXPECT_TRUE(results.contains(QStringLiteral(";%1;").arg(QLatin1String(c.shown))))
            << c.shown << "\n"
            << results.toStdString();
    }
}

TEST(ClassReport, ACellIsQuotedWhenItHoldsASeparatorAndNeverRunsAsAFormula) {
    const struct {
        QString value;
        QString cell;
    } cases[] = {
        {QStringLiteral("Иван Петров"), QStringLiteral("Иван Петров")},
        {QString(), QString()},
        // Opened with a comma as the separator, the cells around a comma
        // must not come apart, nor the formula between them run.
        {QStringLiteral("Ана,=2+3,"), QStringLiteral("\"Ана,=2+3,\"")},
        {QStringLiteral("a;b"), QStringLiteral("\"a;b\"")},
        {QStringLiteral("Мария \"Мими\""), QStringLiteral("\"Мария \"\"Мими\"\"\"")},
        {QStringLiteral("ред\nред"), QStringLiteral("\"ред\nред\"")},
        {QStringLiteral("a\r\nb"), QStringLiteral("\"a\r\nb\"")},
        {QStringLiteral("a\tb"), QStringLiteral("\"a\tb\"")},
        {QStringLiteral(" край "), QStringLiteral("\" край \"")},
        {QStringLiteral("=2+3"), QStringLiteral("'=2+3")},
        {QStringLiteral("+359 88"), QStringLiteral("'+359 88")},
        {QStringLiteral("-1"), QStringLiteral("'-1")},
        {QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
        {QStringLiteral("=HYPERLINK(\"x\";\"y\")"),
         QStringLiteral("\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\"")},
        {QStringLiteral("\t=1"), QStringLiteral("\"'\t=1\"")},
        {QStringLiteral("\r=1"), QStringLiteral("\"'\r=1\"")},
        {QStringLiteral("И\u0000в\u001bа\u007fн\u0085\u009f"), QStringLiteral("Иван")},
        // What is left once they are dropped is guarded as any other cell.
        {QStringLiteral("\u0000=1+1"), QStringLiteral("'=1+1")},
        {QStringLiteral("\u001b;"), QStringLiteral("\";\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(csvCell(c.value), c.cell);
    }
}

// Whatever a record holds, no control character but the tab and line
// breaks reaches the page or the tables.
TEST(ClassReport, NoControlCharacterReachesThePageOrTheTables) {
    AttemptRecord record = fixtures::makeRecord(QStringLiteral("Ана"));
    const QString controls =
        QStringLiteral("\u0001\u0008\u000b\u000c\u001b\u007f\u0080\u0085\u009f");
    // Control characters are put into fields that reach the page, the results table and the
    // answers table.
    record.computer = QStringLiteral("pc") + controls;
    // Once the controls are dropped, "=1" is left at the start, which must then be guarded as a
    // formula.
    record.login = controls + QStringLiteral("=1");
    record.testTitle += controls;
    record.answers[0].left += controls;
    record.answers[1].chosen += controls;
    // A second test, so that the page has its list of tests.
    AttemptRecord other = fixtures::makeRecord(QStringLiteral("Боби"), 3, 1);
    other.testHash = QStringLiteral("h") + controls;
    const QList<RecordFile> files{
        {QStringLiteral("a.json"), record, {}},
        {QStringLiteral("c.json"), other, {}},
        {QStringLiteral("b\u001b.json"), std::nullopt, QStringLiteral("не е цял JSON\u0000")}};
    for (const QByteArray& bytes :
         {reportHtml(files, QDateTime::currentDateTime()), resultsCsv(files), answersCsv(files)}) {
        const QString text = QString::fromUtf8(bytes);
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            // Tab, LF and CR are allowed. Everything else below 0x20, and 0x7F to 0x9F, must not
            // appear.
            ASSERT_FALSE((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') ||
                         (u >= 0x7F && u <= 0x9F))
                << "U+" << std::hex << int(u) << " in\n"
                << text.left(400).toStdString();
        }
        // The text around the dropped characters must still be there.
        EXPECT_TRUE(text.contains(QStringLiteral("Ана")));
    }
}

using fixtures::put;

QString text(const QString& path) {
    QFile file(path);
    // EXPECT, not ASSERT, because ASSERT cannot be used in a function returning a value. A file
    // that will not open gives an empty string.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

TEST(ClassReport, AFolderReportReadsEveryRecordAndIsNeverStoppedByABadOne) {
    QTemporaryDir dir;
    const ResultsFolder folder(dir.path(), dir.filePath(QStringLiteral("local")));
    for (const char* name : {"Иван", "Мария"})
        folder.save(fixtures::makeRecord(QString::fromUtf8(name)));
    // Cut-off JSON and a record of a newer version are both listed as unreadable.
    put(dir.filePath(QStringLiteral("zz-garbage.json")), "{\"format\": \"ziven-result\", ");
    put(dir.filePath(QStringLiteral("zz-newer.json")),
        R"({"format": "ziven-result", "version": 7})");
    // What a write in progress leaves is not a record.
    put(dir.filePath(QStringLiteral("x.json.Ab12Cd")), "{");

    ReportWritten written = writeReport(dir.path());
    EXPECT_TRUE(written.has_value());
    EXPECT_EQ(written->records, 2);
    EXPECT_EQ(written->unreadable, 2);
    EXPECT_EQ(written->tests, 1);
    QString html = text(dir.filePath(QStringLiteral("report.html")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Иван</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<code>zz-garbage.json</code>: не е цял JSON")));
    EXPECT_TRUE(html.contains(QStringLiteral("<code>zz-newer.json</code>: записан е от по-нова")));

    // The report now on disk is this program's own, so writing it again replaces it and includes
    // the new record.
    folder.save(fixtures::makeRecord(QStringLiteral("Петър")));
    written = writeReport(dir.path());
    EXPECT_EQ(written->records, 3);
    html = text(dir.filePath(QStringLiteral("report.html")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Петър</td>")));
    // A header and three rows, each ending in CRLF.
    EXPECT_EQ(text(dir.filePath(QStringLiteral("results.csv"))).count(QStringLiteral("\r\n")), 4);
}

TEST(ClassReport, AReportHtmlThatIsNotThisProgramsIsLeftAlone) {
    QTemporaryDir dir;
    put(dir.filePath(QStringLiteral("report.html")), "<html>the school's own page</html>");
    const ReportWritten written = writeReport(dir.path());
    ASSERT_FALSE(written.has_value());
    EXPECT_TRUE(written.error().contains(QStringLiteral("report.html")));
    EXPECT_EQ(text(dir.filePath(QStringLiteral("report.html"))),
              QStringLiteral("<html>the school's own page</html>"));
    // The refusal comes before anything else is written, so results.csv is not made either.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("results.csv"))));
}

// Stops the whole test program when a test is still running at its
// deadline: a read that waits on a pipe would otherwise hang the suite for
// good, and is a failure.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : m_thread([this, limit] {
              std::unique_lock lock(m_mutex);
              // The predicate is checked under the mutex, so a wake without a notify, or a notify
              // sent before the wait began, is handled.
              if (!m_ended.wait_for(lock, limit, [this] { return m_done; })) {
                  std::fprintf(stderr, "Still running after %lld s: a read is waiting.\n",
                               static_cast<long long>(limit.count()));
                  std::abort();
              }
          }) {}
    // Sets m_done under the lock, then wakes and joins the thread. The test therefore ends only
    // after the watchdog has stopped.
    ~Watchdog() {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
        m_thread.join();
    }
    // Not copyable: the thread holds this.
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    // It is declared last, so the mutex, the condition and m_done are built before the thread that
    // uses them starts.
    std::thread m_thread;
};

QString readPage(const QString& folder) {
    return text(folder + QStringLiteral("/report.html"));
}

// The shared folder is written by every pupil's computer: whatever stands
// in it under a record's name, the report is written, soon, with every
// such file listed and why.
TEST(HostileFolder, EveryFileThatIsNoRecordIsListedWithWhyAndTheReportIsWritten) {
    // Opening the FIFOs below for reading would block, so the watchdog ends the suite if the
    // report hangs.
    const Watchdog watchdog(std::chrono::seconds(60));
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString folder = dir.path();
    const auto at = [&folder](const char* name) { return folder + u'/' + QLatin1String(name); };
    const auto native = [](const QString& path) { return QFile::encodeName(path); };

    const QByteArray good = recordJson(fixtures::makeRecord(QStringLiteral("Иван")));
    put(at("a-good.json"), good);
    // Bytes that are the same as a-good.json make this file a copy, listed as one and not counted.
    put(at("b-copy.json"), good);
    put(outside.filePath(QStringLiteral("x.json")),
        recordJson(fixtures::makeRecord(QStringLiteral("Навън"))));
    ASSERT_EQ(
        ::symlink(native(outside.filePath(QStringLiteral("x.json"))), native(at("c-outside.json"))),
        0);
    // A link to a FIFO outside the folder. A read through it would wait for a writer that never
    // comes.
    ASSERT_EQ(::mkfifo(native(outside.filePath(QStringLiteral("pipe"))), 0600), 0);
    ASSERT_EQ(
        ::symlink(native(outside.filePath(QStringLiteral("pipe"))), native(at("d-pipe.json"))), 0);
    ASSERT_EQ(::symlink("/dev/zero", native(at("e-zero.json"))), 0);
    ASSERT_EQ(::symlink("/dev/urandom", native(at("e-urandom.json"))), 0);
    ASSERT_EQ(::mkfifo(native(at("f-fifo.json")), 0600), 0);
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("g-folder.json")));
    // Binding a Unix socket leaves a socket file of that name in the folder.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = native(at("h-socket.json"));
    // The address was zeroed, so a path shorter than sun_path keeps its closing NUL.
    ASSERT_LT(static_cast<std::size_t>(socketPath.size()), sizeof(address.sun_path));
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    // One byte over maxRecordBytes, given as "по-голям от 8 MB".
    put(at("i-large.json"), QByteArray(maxRecordBytes + 1, ' '));
    AttemptRecord longName = fixtures::makeRecord(QStringLiteral("Дълго"));
    // 1 << 20 = 1048576 characters, far over the 100 allowed for a name.
    longName.pupil = QString(1 << 20, u'N');
    put(at("j-long-name.json"), recordJson(longName));
    AttemptRecord claims = fixtures::makeRecord(QStringLiteral("Хвали се"), 25, 0);
    // The result text claims 100% while 0 of 25 are right, so the record is refused.
    claims.result = QStringLiteral("Верни: 100%");
    put(at("k-claims.json"), recordJson(claims));
    // Written before attempts had ids, and copied.
    AttemptRecord old = fixtures::makeRecord(QStringLiteral("Стар"));
    old.attempt = QUuid();
    put(at("m-old.json"), recordJson(old));
    put(at("n-old-copy.json"), recordJson(old));

    const ReportWritten written = writeReport(folder);
    ::close(socket);
    ASSERT_TRUE(written.has_value());
    // Only a-good.json and m-old.json are counted as records.
    EXPECT_EQ(written->records, 2);
    EXPECT_EQ(written->tests, 1);
    const QString page = readPage(folder);
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"b-copy.json", "копие на „a-good.json“"},
        {"c-outside.json", "това е връзка (symbolic link)"},
        {"d-pipe.json", "това е връзка"},
        {"e-zero.json", "това е връзка"},
        {"e-urandom.json", "това е връзка"},
        {"f-fifo.json", "това е именуван канал (FIFO)"},
        {"g-folder.json", "това е папка"},
        {"h-socket.json", "това е сокет"},
        {"i-large.json", "по-голям от 8 MB"},
        {"j-long-name.json", "„pupil.name“ е дълго 1048576 знака, а най-много може да е 100"},
        {"k-claims.json", "„result“ е „Верни: 100%“, а за 0% програмата пише „Верни: 0%“"},
        {"n-old-copy.json", "копие на „m-old.json“"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString item = QStringLiteral("<li><code>%1</code>: ").arg(QLatin1String(c.name));
        const qsizetype at = page.indexOf(item);
        ASSERT_GE(at, 0);
        const QString line = page.mid(at, page.indexOf(u'\n', at) - at);
        EXPECT_TRUE(line.contains(QString::fromUtf8(c.says))) << line.toStdString();
    }
    // The 10 unreadable files are c, d, both e, and f to k; the 2 copies are b and n.
    EXPECT_TRUE(page.contains(QStringLiteral("; 10 не могат да се прочетат (вижте края); 2 са "
                                             "копия и не се броят.")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td>Иван</td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td>Стар</td>")));
    EXPECT_FALSE(page.contains(QStringLiteral("Навън")));
    // The header and two rows, with no row for anything that was left out.
    EXPECT_EQ(text(at("results.csv")).count(QStringLiteral("\r\n")), 3);
}

// Files are taken in the order of their names until the budget is spent;
// the rest are listed with what to do, and the same files make it however
// the threads that read them ran.
TEST(HostileFolder, TheBudgetEndsTheReportAtTheSameFileEveryTime) {
    QTemporaryDir dir;
    // Enough files to use several reading threads, so the cut must not depend on how they ran.
    constexpr int count = 600; // enough for the reading to use several threads
    for (int n = 0; n < count; ++n)
        put(dir.filePath(QStringLiteral("%1.json").arg(n, 4, 10, QLatin1Char('0'))),
            recordJson(fixtures::makeRecord(QStringLiteral("Ученик %1").arg(n), 5, n % 6)));
    const QStringList names = recordFiles(dir.path());
    ASSERT_EQ(names.size(), count);
    const QList<RecordFile> all = readRecordFiles(dir.path(), names);
    ASSERT_TRUE(std::all_of(all.begin(), all.end(), [](const RecordFile& f) { return f.record; }));
    // Room for some two fifths of them.
    const qint64 budget = leastWeight(all[0], QFileInfo(dir.filePath(names[0])).size()) * 240;

    QList<qsizetype> taken;
    for (int run = 0; run < 5; ++run) {
        // Every file gets an entry, in name order, whether read or left out.
        const QList<RecordFile> files = readRecordFiles(dir.path(), names, budget);
        ASSERT_EQ(files.size(), count);
        // The first entry without a record marks where the budget ran out.
        const qsizetype first = std::find_if(files.begin(), files.end(),
                                             [](const RecordFile& f) { return !f.record; }) -
                                files.begin();
        taken.append(first);
        for (qsizetype i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(files[i].name, names[i]);
            // Everything after the cut is OverBudget and tells the reader to move older records
            // away.
            if (i < first) continue;
            EXPECT_FALSE(files[i].record);
            EXPECT_EQ(files[i].omission, RecordFile::Omission::OverBudget);
            EXPECT_TRUE(files[i].problem.contains(
                QStringLiteral("Преместете по-старите записи в друга папка")));
        }
        if (run == 0) {
            const QString page = QString::fromUtf8(reportHtml(files, QDateTime::currentDateTime()));
            EXPECT_TRUE(page.contains(QStringLiteral("<h2>Записи, които не са включени</h2>")));
            EXPECT_TRUE(page.contains(QStringLiteral("<code>0599.json</code>")));
            // The advice is given once, however many files were left out.
            EXPECT_EQ(page.count(QStringLiteral("Преместете по-старите записи")), 1);
        }
    }
    EXPECT_GT(taken[0], 100);
    EXPECT_LT(taken[0], 400);
    // All five runs must stop at the same file.
    EXPECT_EQ(taken.count(taken[0]), taken.size());

    // Once one file is past the budget, no later one is taken, however small.
    ReportBudget small(budget);
    const RecordFile nothing{QStringLiteral("x.json"), std::nullopt, QStringLiteral("празен")};
    // An entry that was not read and weighs 0 is taken.
    EXPECT_TRUE(small.take(nothing, 0));
    EXPECT_FALSE(small.take(all[0], budget));
    // Once one entry has been refused, the budget takes nothing more, not even an entry that
    // weighs 0.
    EXPECT_FALSE(small.take(nothing, 0));
}

} // namespace
