// Writing the class report into a folder that others write into too: never
// through a link nor outside the folder, never over a stranger's file, never
// leaving a cut report in place of a whole one; and rewriting it off the
// thread that asks for it.
#include "fixtures/failingwrites.h"
#include "fixtures/files.h"
#include "fixtures/records.h"
#include "report/classreport.h"
#include "report/reportfolder.h"
#include "report/reportrewriter.h"
#include "results/recordjson.h"
#include "results/resultsfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <thread>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using Stage = WriteFailure::Stage;

const char* const reportFiles[] = {reportFileName, resultsFileName, answersFileName};

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

using fixtures::put;

// Everything in a folder, hidden files too: nothing left behind.
QStringList everything(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

std::map<QString, QByteArray> reportIn(const QString& folder) {
    std::map<QString, QByteArray> files;
    for (const char* name : reportFiles)
        files[QLatin1String(name)] = bytesOf(folder + u'/' + QLatin1String(name));
    return files;
}

// Runs `work`, and ends the whole test program if it does not return in
// time: a writer that blocks on a pipe would otherwise hang the suite.
void finishesWithin(std::chrono::seconds limit, const std::function<void()>& work) {
    std::atomic<bool> done = false;
    std::thread watchdog([&done, limit] {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!done) {
            std::fprintf(stderr, "the report writer blocked\n");
            std::abort();
        }
    });
    work();
    done = true;
    watchdog.join();
}

struct Entry {
    const char* name;
    // Puts the entry under `path`; `outside` is a file of another folder.
    std::function<bool(const QString& path, const QString& outside)> make;
    const char* told; // what the teacher is told it is; empty: taken as ours
};

const Entry entries[] = {
    {"a link to a file outside",
     [](const QString& path, const QString& outside) { return QFile::link(outside, path); },
     "символна връзка"},
    {"a link to nowhere outside",
     [](const QString& path, const QString& outside) {
         return QFile::link(outside + QStringLiteral(".new"), path);
     },
     "символна връзка"},
    {"a named pipe",
     [](const QString& path, const QString&) {
         return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
     },
     "именуван канал"},
    {"a folder", [](const QString& path, const QString&) { return QDir().mkdir(path); }, "папка"},
    {"a device",
     [](const QString& path, const QString&) {
         return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0644, makedev(1, 3)) == 0;
     },
     "устройство"},
    {"a stranger's file",
     [](const QString& path, const QString&) {
         QFile file(path);
         return file.open(QIODevice::WriteOnly) && file.write("Име;Оценка\r\n") > 0;
     },
     "не е от програмата"},
    {"an empty file a full disk left",
     [](const QString& path, const QString&) { return QFile(path).open(QIODevice::WriteOnly); },
     ""},
    {"ours cut within its first line",
     [](const QString& path, const QString&) {
         const QByteArray start = path.endsWith(QLatin1String(".html"))
                                      ? QByteArray(reportSignature)
                                      : QByteArrayLiteral("\xEF\xBB\xBFТест;");
         QFile file(path);
         return file.open(QIODevice::WriteOnly) && file.write(start.left(start.size() - 3)) > 0;
     },
     ""},
};

TEST(ReportFolder, WritesNeitherThroughNorOverWhatIsNotItsOwn) {
    for (const char* file : reportFiles) {
        for (const Entry& entry : entries) {
            SCOPED_TRACE(std::string(file) + ", " + entry.name);
            QTemporaryDir dir;
            const QString folder = dir.filePath(QStringLiteral("клас"));
            const QString outside = dir.filePath(QStringLiteral("other.csv"));
            ASSERT_TRUE(QDir().mkpath(folder));
            put(outside, "the teacher's own table\n");
            const ResultsFolder results(folder, dir.filePath(QStringLiteral("local")));
            ASSERT_EQ(results.save(fixtures::makeRecord(QStringLiteral("Иван"))).where,
                      ResultsFolder::Saved::Where::Folder);
            const QString path = folder + u'/' + QLatin1String(file);
            if (!entry.make(path, outside)) {
                // Only the superuser makes device nodes.
                EXPECT_NE(geteuid(), 0u);
                continue;
            }
            struct stat before {};
            ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);

            std::optional<ReportWritten> outcome;
            finishesWithin(std::chrono::seconds(20), [&] { outcome.emplace(writeReport(folder)); });
            ASSERT_TRUE(outcome);
            const ReportWritten& written = *outcome;

            EXPECT_EQ(bytesOf(outside), "the teacher's own table\n");
            EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral(".new")));
            if (*entry.told) {
                ASSERT_FALSE(written.has_value());
                EXPECT_TRUE(written.error().contains(QLatin1String(file)));
                EXPECT_TRUE(written.error().contains(QString::fromUtf8(entry.told)))
                    << written.error().toStdString();
                struct stat after {};
                ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
                EXPECT_EQ(after.st_ino, before.st_ino);
                EXPECT_EQ(after.st_mode, before.st_mode);
                // Nothing of the report is written, nothing left half-done.
                EXPECT_EQ(everything(folder).size(), 2);
            } else {
                EXPECT_TRUE(written.has_value()) << written.error().toStdString();
                EXPECT_EQ(written->records, 1);
                EXPECT_TRUE(bytesOf(path).size() > 100);
                EXPECT_EQ(everything(folder).size(), 4);
            }
        }
    }
}

// Whichever step of which file a full disk stops, the report written before
// stays as it was, byte for byte, and nothing is left of the new one.
TEST(ReportFolder, AReportThatCannotBeWrittenWholeLeavesTheLastOneAsItWas) {
    const struct {
        Stage stage;
        qsizetype room; // bytes the disk takes before it is full
    } cases[] = {
        {Stage::Create, 0}, {Stage::Write, 0}, {Stage::Write, 100}, {Stage::Write, 3000},
        {Stage::Sync, 0},   {Stage::Close, 0}, {Stage::Rename, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage) * 10000 + c.room);
        QTemporaryDir dir;
        const ResultsFolder results(dir.path(), dir.filePath(QStringLiteral("local")));
        for (const char* pupil : {"Иван", "Мария"})
            results.save(fixtures::makeRecord(QString::fromUtf8(pupil), 3, 2));
        ASSERT_TRUE(writeReport(dir.path()).has_value());
        const std::map<QString, QByteArray> last = reportIn(dir.path());
        results.save(fixtures::makeRecord(QStringLiteral("Петър"), 3, 1));
        const QStringList before = everything(dir.path());

        const fixtures::FailingWrites full(dir.path(), c.stage, c.room);
        const ReportWritten written = writeReport(dir.path(), full);
        ASSERT_FALSE(written.has_value());
        EXPECT_TRUE(written.error().contains(QStringLiteral("няма свободно място на диска")))
            << written.error().toStdString();
        EXPECT_TRUE(reportIn(dir.path()) == last);
        EXPECT_EQ(everything(dir.path()), before);

        // The next report, with room again, takes the new record in.
        EXPECT_EQ(writeReport(dir.path())->records, 3);
    }
}

// The folder renamed and a link put in its place while the report is being
// written: the report still goes into the folder, and nothing through the
// link.
TEST(ReportFolder, AFolderSwappedForALinkMidwayCannotSendTheReportElsewhere) {
    class SwapOnFirstWrite : public FileCalls {
    public:
        mutable std::function<void()> swap;
        int openAt(int folder, const char* name, int flags, mode_t mode) const override {
            if (swap) std::exchange(swap, {})();
            return FileCalls::openAt(folder, name, flags, mode);
        }
    };
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("клас"));
    const QString moved = dir.filePath(QStringLiteral("преместена"));
    const QString elsewhere = dir.filePath(QStringLiteral("другаде"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ResultsFolder(folder, dir.filePath(QStringLiteral("local")))
        .save(fixtures::makeRecord(QStringLiteral("Иван")));
    SwapOnFirstWrite calls;
    calls.swap = [&] {
        ASSERT_TRUE(QDir().rename(folder, moved));
        ASSERT_TRUE(QFile::link(elsewhere, folder));
    };
    // Where it writes is the point here, not what it says.
    static_cast<void>(writeReport(folder, calls));
    EXPECT_TRUE(everything(elsewhere).isEmpty()) << everything(elsewhere).join(u' ').toStdString();
    for (const char* name : reportFiles)
        EXPECT_TRUE(QFileInfo::exists(moved + u'/' + QLatin1String(name))) << name;
}

// Writes that wait at the first file they create until let go.
class HeldWrites : public FileCalls {
public:
    int openAt(int folder, const char* name, int flags, mode_t mode) const override {
        std::unique_lock lock(m_mutex);
        if (!m_held) {
            m_held = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_letGo; });
        }
        return FileCalls::openAt(folder, name, flags, mode);
    }
    void waitUntilHeld() const {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_held; });
    }
    void letGo() const {
        const std::lock_guard lock(m_mutex);
        m_letGo = true;
        m_changed.notify_all();
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    mutable bool m_held = false;
    mutable bool m_letGo = false;
};

TEST(ReportRewriter, RequestsDuringARewriteMakeOneMoreThatListsEveryRecord) {
    QTemporaryDir dir;
    const ResultsFolder results(dir.path(), dir.filePath(QStringLiteral("local")));
    results.save(fixtures::makeRecord(QStringLiteral("Ученик 0")));
    const HeldWrites held;
    std::atomic<int> rewrites = 0;
    std::atomic<int> listed = 0;
    ReportRewriter rewriter(dir.path(), held, [&](const ReportWritten& written) {
        EXPECT_TRUE(written.has_value());
        listed = written->records;
        ++rewrites;
    });
    finishesWithin(std::chrono::seconds(60), [&] {
        rewriter.request();
        held.waitUntilHeld();
        // The rewrite is stuck on a slow share; asking does not wait for it.
        for (int i = 1; i <= 5; ++i) {
            results.save(fixtures::makeRecord(QStringLiteral("Ученик %1").arg(i)));
            rewriter.request();
        }
        EXPECT_EQ(rewrites, 0);
        held.letGo();
        rewriter.wait();
    });
    EXPECT_EQ(rewrites, 2);
    EXPECT_EQ(listed, 6);
    EXPECT_TRUE(bytesOf(dir.filePath(QStringLiteral("report.html"))).contains("Ученик 5"));
}

TEST(ReportRewriter, EndsOnlyOnceWhatWasAskedOfItIsWritten) {
    QTemporaryDir dir;
    const ResultsFolder results(dir.path(), dir.filePath(QStringLiteral("local")));
    {
        ReportRewriter rewriter(dir.path());
        for (int i = 0; i < 3; ++i) {
            results.save(fixtures::makeRecord(QStringLiteral("Ученик %1").arg(i)));
            rewriter.request();
        }
    }
    const QByteArray html = bytesOf(dir.filePath(QStringLiteral("report.html")));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(html.contains(QStringLiteral("<td>Ученик %1</td>").arg(i).toUtf8())) << i;
    EXPECT_EQ(everything(dir.path()).size(), 3 + 3);
}

// A real disk of 64 KiB filled until one page is left, as a school's share
// fills up during a lesson.
TEST(FullDisk, TheRecordWaitsWholeHereAndTheLastReportStays) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs the superuser";
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "a tmpfs cannot be mounted here: " << std::strerror(errno);
    struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount2(path.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(disk)};

    const QString folder = disk + QStringLiteral("/клас");
    ASSERT_TRUE(QDir().mkpath(folder));
    const ResultsFolder results(folder, dir.filePath(QStringLiteral("local")));
    for (const char* pupil : {"Иван", "Мария"})
        ASSERT_EQ(results.save(fixtures::makeRecord(QString::fromUtf8(pupil), 3, 2)).where,
                  ResultsFolder::Saved::Where::Folder);
    ASSERT_TRUE(writeReport(folder).has_value());
    const std::map<QString, QByteArray> last = reportIn(folder);
    EXPECT_TRUE(results.probeWrite().has_value());

    // Filled up, then one page given back: a record longer than that is cut
    // by the disk midway.
    {
        QFile filler(disk + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        ASSERT_TRUE(filler.resize(filler.size() - 4096));
    }
    AttemptRecord record = fixtures::makeRecord(QStringLiteral("Петър"), 3, 1);
    for (AnswerRecord& answer : record.answers) // each of 900 letters, two bytes each
        answer.left = (answer.left + QStringLiteral(" дълга фраза").repeated(80)).left(900);
    const ResultsFolder::Saved saved = results.save(record);
    EXPECT_EQ(saved.where, ResultsFolder::Saved::Where::Pending);
    EXPECT_TRUE(saved.reason.contains(QStringLiteral("няма свободно място на диска")))
        << saved.reason.toStdString();
    EXPECT_TRUE(savedMessage(saved, folder).contains(saved.path));
    const RecordReading kept = readRecord(bytesOf(saved.path));
    ASSERT_TRUE(kept.has_value()) << kept.error().text().toStdString();
    EXPECT_EQ(*kept, record);

    // No cut record, no temporary left.
    const QStringList names = recordFiles(folder);
    EXPECT_EQ(names.size(), 2);
    for (const QString& name : names)
        EXPECT_TRUE(readRecord(bytesOf(folder + u'/' + name)).has_value()) << name.toStdString();
    EXPECT_EQ(everything(folder).size(), 2 + 3);

    // A report of a folder grown since cannot be written whole: the last one stays.
    results.save(fixtures::makeRecord(QStringLiteral("Ана"), 3, 3)); // small enough to fit
    const ReportWritten written = writeReport(folder);
    ASSERT_FALSE(written.has_value());
    EXPECT_TRUE(reportIn(folder) == last);
    EXPECT_EQ(everything(folder).size(), recordFiles(folder).size() + 3);
}

} // namespace
