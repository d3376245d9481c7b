// Many computers writing into one folder at the same moment, and a program
// killed in the middle of a write.
#include "report/reportfolder.h"
#include "results/recordjson.h"
#include "results/resultsfolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The same whole-file reader as in the folder tests; a file that will not open fails the test and
// yields empty bytes.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Thirty writer processes are all released at once into one folder. Afterwards the folder must
// hold exactly thirty readable records and one report that lists each pupil once.
TEST(SharedFolder, ThirtyWritersAtOnceLeaveThirtyRecordsAndAReportOfAll) {
    constexpr int writers = 30;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("клас"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString go = dir.filePath(QStringLiteral("go"));
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 1; i <= writers; ++i) {
        auto process = std::make_unique<QProcess>();
        // RESULTS_WRITER is the helper program's path, set by the build. The number is padded to
        // two digits: 1 becomes 01.
        process->start(QStringLiteral(RESULTS_WRITER),
                       {QStringLiteral("once"), folder,
                        QStringLiteral("Ученик %1").arg(i, 2, 10, QLatin1Char('0')), go});
        // Every writer must be running before the go file exists, so that none starts early.
        ASSERT_TRUE(process->waitForStarted());
        processes.push_back(std::move(process));
    }
    // Creating the go file is the signal each waiting writer starts on.
    QFile(go).open(QIODevice::WriteOnly); // all start writing now
    for (auto& process : processes) {
        // Each process is allowed up to 60 seconds to finish.
        ASSERT_TRUE(process->waitForFinished(60000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }

    const QStringList names = recordFiles(folder);
    ASSERT_EQ(names.size(), writers);
    for (const QString& name : names)
        EXPECT_TRUE(readRecord(bytesOf(folder + u'/' + name)).has_value()) << name.toStdString();
    const QString html = QString::fromUtf8(bytesOf(folder + QStringLiteral("/report.html")));
    for (int i = 1; i <= writers; ++i) {
        const QString cell = QStringLiteral("<td>Ученик %1</td>").arg(i, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(html.count(cell), 1) << cell.toStdString();
    }
    // There is one CRLF-ended line per record plus one more: 31 lines for 30 writers.
    EXPECT_EQ(bytesOf(folder + QStringLiteral("/results.csv")).count("\r\n"), writers + 1);
    // Nothing but the records and the report's three files.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), writers + 3);
}

// In each of 16 rounds a writer is started in loop mode and killed after a different delay. Every
// record left behind must still read, and the report must be whole.
TEST(SharedFolder, AWriterKilledAtAnyMomentLeavesNoRecordOrAWholeOne) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("клас"));
    ASSERT_TRUE(QDir().mkpath(folder));
    int kills = 0;
    for (int round = 0; round < 16; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(RESULTS_WRITER),
                     {QStringLiteral("loop"), folder, QStringLiteral("Ученик %1").arg(round)});
        ASSERT_TRUE(writer.waitForStarted());
        // Once it has written a record and a report, at a different moment
        // each round: in a record, in the report, between.
        QByteArray said;
        // Standard output is gathered until "report" appears, each wait lasting at most 30
        // seconds. By then the writer has finished at least one record and one report.
        while (!said.contains("report") && writer.waitForReadyRead(30000))
            said += writer.readAllStandardOutput();
        ASSERT_TRUE(said.contains("report"));
        // The delay is round*37 mod 200 milliseconds: round 1 waits 37, round 5 waits 185, round 6
        // waits 22.
        QThread::msleep(static_cast<unsigned long>(round * 37 % 200));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
        // CrashExit shows the kill stopped a writer that was still running, rather than one that
        // had already ended.
        EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit) << "it was still writing";
        ++kills;
    }
    const QStringList names = recordFiles(folder);
    EXPECT_GT(names.size(), 0);
    for (const QString& name : names) {
        const RecordReading reading = readRecord(bytesOf(folder + u'/' + name));
        EXPECT_TRUE(reading.has_value())
            << name.toStdString() << ": " << reading.error().text().toStdString();
    }
    for (const char* name : {"report.html", "results.csv", "answers.csv"})
        EXPECT_TRUE(QFile::exists(folder + u'/' + QLatin1String(name))) << name;
    // The report still ends with its closing tag, so no half-written report has replaced it.
    EXPECT_TRUE(bytesOf(folder + QStringLiteral("/report.html")).endsWith("</html>\n"));
    // A report made now lists every record there is, and no torn one.
    const ReportWritten written = writeReport(folder);
    // A fresh report must count every record file and find none it cannot read.
    EXPECT_EQ(written->records, names.size());
    EXPECT_EQ(written->unreadable, 0);
    EXPECT_EQ(kills, 16);
}

} // namespace
