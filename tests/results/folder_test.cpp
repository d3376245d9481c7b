// Writing records into the results folder: whole, under names no two
// writers share, and, when the folder cannot be written, kept on this
// computer and delivered later, with the pupil told each time.
#include "fixtures/failingwrites.h"
#include "fixtures/records.h"
#include "results/recordjson.h"
#include "results/resultsfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using Where = ResultsFolder::Saved::Where;

// Reads a whole file so its bytes can be compared. If the file will not open, the current test
// fails through EXPECT, but an empty array is still returned, so the caller's own comparison fails
// as well.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Saving the same record twice must give two separate files in the folder, and the first must read
// back equal to the record.
TEST(ResultsFolder, ARecordGoesInWholeUnderANameOfItsOwn) {
    QTemporaryDir dir;
    const ResultsFolder folder(dir.path(), dir.filePath(QStringLiteral("local")));
    // The probe runs before any save. The entry count at the end then also shows that the probe's
    // trial write left no file, hidden or not.
    EXPECT_TRUE(folder.probeWrite().has_value());
    const AttemptRecord record = fixtures::makeRecord(QStringLiteral("Иван"));
    const ResultsFolder::Saved first = folder.save(record);
    // Both saves use an identical record, so nothing in the content can tell the two names apart;
    // they must still differ.
    const ResultsFolder::Saved second = folder.save(record);
    EXPECT_EQ(first.where, Where::Folder);
    EXPECT_NE(first.path, second.path);
    EXPECT_EQ(recordFiles(dir.path()).size(), 2);
    const RecordReading reading = readRecord(bytesOf(first.path));
    ASSERT_TRUE(reading.has_value()) << reading.error().text().toStdString();
    EXPECT_EQ(*reading, record);
    // The name begins with the fixture's start time, written as date then time of day, each as
    // plain digits with a dash between.
    EXPECT_TRUE(QFileInfo(first.path).fileName().startsWith(QStringLiteral("20250314-093000-")));
    // The probe leaves nothing behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Each case breaks the folder in its own way and checks what the probe and the start message say.
// It then saves a record, which must wait in the pending folder. Finally it mends the folder and
// expects deliverPending to move the record over byte for byte.
TEST(ResultsFolder, AFolderThatCannotBeWrittenKeepsTheRecordHereUntilItCan) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> breakIt; // before the test starts
        std::function<void(const QString&)> mend;
        // This is a fragment the probe's reason must contain. In the breaksLater case it goes
        // unused, because the probe succeeds there.
        const char* toldBefore; // empty: the folder looked fine at the start
        bool breaksLater = false;
    };
    // mkpath also creates any missing parents, so the same lambda serves both to break a case and
    // to mend it.
    const auto makeFolder = [](const QString& path) { QDir().mkpath(path); };
    // The first case changes nothing: inside a fresh temporary directory the folder's path does
    // not exist yet.
    std::vector<Case> cases = {
        {"missing, or the network gone", [](const QString&) {}, makeFolder, "не съществува"},
        {"a file in its place",
         [](const QString& path) {
             // Opening for writing creates an empty file, so a file stands where the folder should
             // be.
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         [&](const QString& path) {
             // The file is removed first, because mkpath cannot make a folder where a file already
             // stands.
             QFile::remove(path);
             makeFolder(path);
         },
         "файл, а не папка"},
        {"gone after the start", makeFolder, makeFolder, "", true},
    };
    // Permissions do not bind the superuser.
    if (geteuid() != 0)
        cases.push_back({"read-only",
                         [&](const QString& path) {
                             makeFolder(path);
                             // The owner may list and enter the folder but not create files in it.
                             QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
                         },
                         [](const QString& path) {
                             // Write permission is given back, so deliverPending can put the
                             // waiting record into the folder.
                             QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                             QFile::ExeOwner);
                         },
                         "не може да се пише"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh temporary directory, so no pending record from an earlier case is
        // counted here.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("клас"));
        const ResultsFolder folder(path, dir.filePath(QStringLiteral("local")));
        c.breakIt(path);
        const Outcome<void, QString> probed = folder.probeWrite();
        // The probe passes on a folder that exists. Removing the folder afterwards makes the save
        // itself meet the failure.
        if (c.breaksLater) {
            EXPECT_TRUE(probed.has_value());
            QDir(path).removeRecursively();
        } else {
            ASSERT_FALSE(probed.has_value());
            const QString& reason = probed.error();
            EXPECT_TRUE(reason.contains(QString::fromUtf8(c.toldBefore))) << reason.toStdString();
            // The message shown at the start must name the folder and say that records stay on
            // this computer.
            const QString told = unwritableMessage(path, reason);
            EXPECT_TRUE(told.contains(path));
            EXPECT_TRUE(told.contains(QStringLiteral("на този компютър")));
        }

        const AttemptRecord record = fixtures::makeRecord(QStringLiteral("Мария"));
        const ResultsFolder::Saved saved = folder.save(record);
        // Every case, including the one broken only after the probe, must end up in the pending
        // folder rather than failing outright.
        EXPECT_EQ(saved.where, Where::Pending);
        EXPECT_TRUE(saved.path.startsWith(folder.pendingFolder()));
        EXPECT_FALSE(saved.reason.isEmpty());
        // The pupil is told the exact path of the waiting copy and that it goes out on the next
        // run.
        const QString told = savedMessage(saved, path);
        EXPECT_TRUE(told.contains(saved.path)) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("следващо пускане")));
        // The kept bytes are later compared with the delivered file, to show that delivery changes
        // nothing.
        const QByteArray kept = bytesOf(saved.path);

        // Still not writable: it waits.
        EXPECT_EQ(folder.deliverPending().waiting, 1);
        c.mend(path);
        // The first deliverPending above ran on the still-broken folder and had to leave the
        // record waiting. This one runs after the mend.
        const ResultsFolder::Delivery delivery = folder.deliverPending();
        EXPECT_EQ(delivery.delivered, 1);
        EXPECT_EQ(delivery.waiting, 0);
        // The delivered file keeps the name it had while waiting.
        EXPECT_EQ(bytesOf(path + u'/' + QFileInfo(saved.path).fileName()), kept);
        EXPECT_TRUE(recordFiles(folder.pendingFolder()).isEmpty());
    }
}

// The disk fills up after the check at the start: whichever step of the
// write meets it, no cut record stays in the folder, the record waits whole
// on this computer and the pupil is told why and where.
TEST(ResultsFolder, ARecordThatADiskCutsWaitsWholeHereAndThePupilIsTold) {
    using Stage = WriteFailure::Stage;
    // Each stage of a write fails in turn: creating the file, writing, syncing, closing and
    // renaming into place.
    for (const Stage stage :
         {Stage::Create, Stage::Write, Stage::Sync, Stage::Close, Stage::Rename}) {
        SCOPED_TRACE(static_cast<int>(stage));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("клас"));
        ASSERT_TRUE(QDir().mkpath(path));
        // Handing FailingWrites to the folder makes only the chosen stage fail, reporting a full
        // disk, while the probe still succeeds.
        const fixtures::FailingWrites full(path, stage);
        const ResultsFolder folder(path, dir.filePath(QStringLiteral("local")), full);
        EXPECT_TRUE(folder.probeWrite().has_value());

        const AttemptRecord record = fixtures::makeRecord(QStringLiteral("Мария"));
        const ResultsFolder::Saved saved = folder.save(record);
        EXPECT_EQ(saved.where, Where::Pending);
        EXPECT_TRUE(saved.reason.contains(QStringLiteral("няма свободно място на диска")))
            << saved.reason.toStdString();
        const QString told = savedMessage(saved, path);
        EXPECT_TRUE(told.contains(saved.path)) << told.toStdString();
        EXPECT_TRUE(told.contains(saved.reason));
        // No entry of any kind may be left in the folder: neither the final name nor any temporary
        // one from a stage that had already begun.
        EXPECT_TRUE(
            QDir(path)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .isEmpty());
        const RecordReading kept = readRecord(bytesOf(saved.path));
        ASSERT_TRUE(kept.has_value()) << kept.error().text().toStdString();
        EXPECT_EQ(*kept, record);

        // With room again it is delivered as it was.
        const ResultsFolder mended(path, dir.filePath(QStringLiteral("local")));
        // A second ResultsFolder over the same two paths, this time without FailingWrites, finds
        // the waiting record and delivers it.
        EXPECT_EQ(mended.deliverPending().delivered, 1);
        EXPECT_EQ(recordFiles(path).size(), 1);
    }
}

// A file where the local folder should be means the pending copy cannot be made either, and the
// results folder does not exist.
TEST(ResultsFolder, WhenNeitherPlaceCanBeWrittenThePupilIsToldToKeepTheScreen) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("local")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const ResultsFolder folder(dir.filePath(QStringLiteral("няма")), blocker.fileName());
    const ResultsFolder::Saved saved = folder.save(fixtures::makeRecord(QStringLiteral("Иван")));
    EXPECT_EQ(saved.where, Where::Nowhere);
    // With nowhere to write, the message must ask the pupil to call the teacher.
    EXPECT_TRUE(savedMessage(saved, folder.folder()).contains(QStringLiteral("повикайте учителя")));
}

// Two results folders share one local root, yet each has its own pending folder.
TEST(ResultsFolder, EachFolderHasItsOwnWaitingRecords) {
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("local"));
    const ResultsFolder a(dir.filePath(QStringLiteral("a")), local);
    const ResultsFolder b(dir.filePath(QStringLiteral("b")), local);
    EXPECT_NE(a.pendingFolder(), b.pendingFolder());
    EXPECT_EQ(a.save(fixtures::makeRecord(QStringLiteral("Иван"))).where, Where::Pending);
    QDir().mkpath(b.folder());
    // b's folder exists and can be written, but a's waiting record must not be delivered into it.
    EXPECT_EQ(b.deliverPending().delivered, 0);
    EXPECT_TRUE(recordFiles(b.folder()).isEmpty());
}

} // namespace
