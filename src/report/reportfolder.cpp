#include "report/reportfolder.h"

#include "report/pupilpage.h"
#include "report/reportsummary.h"
#include "report/reportwords.h"
#include "results/folderfile.h"
#include "results/recordjson.h"
#include "results/resultsfolder.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

QString kindWords(EntryKind kind) {
    switch (kind) {
    case EntryKind::Link:
        return QStringLiteral("символна връзка");
    case EntryKind::Folder:
        return QStringLiteral("папка");
    case EntryKind::Pipe:
        return QStringLiteral("именуван канал (FIFO)");
    case EntryKind::Device:
        return QStringLiteral("устройство");
    case EntryKind::Socket:
        return QStringLiteral("сокет");
    case EntryKind::Missing:
    case EntryKind::File:
    case EntryKind::Unknown:
        break;
    }
    return QStringLiteral("нещо, което програмата не може да провери");
}

// A file of that name that this program did not write is left alone: the
// folder may be one the teacher keeps other things in. Anything but a
// regular file is never opened, let alone written through. An empty file,
// or one cut short within the start of ours, is what a full disk left of
// ours.
std::optional<QString> strangerIn(const OpenFolder& dir, const QString& folder, const QString& file,
                                  const QByteArray& start) {
    const EntryKind kind = entryKind(dir, file);
    if (kind == EntryKind::Missing) return std::nullopt;
    if (kind == EntryKind::File) {
        const std::optional<QByteArray> begins = fileStart(dir, file, start.size());
        if (begins && start.startsWith(*begins)) return std::nullopt;
        if (begins)
            return QStringLiteral("в папката „%1“ има файл „%2“, който не е от програмата; "
                                  "преименувайте го или го преместете, за да се запише отчетът.")
                .arg(folder, file);
    }
    return QStringLiteral("в папката „%1“ на мястото на „%2“ има %3, а не файл от програмата; "
                          "преместете го или го преименувайте, за да се запише отчетът.")
        .arg(folder, file, kindWords(kind == EntryKind::File ? EntryKind::Unknown : kind));
}

// Whether the files written before are still all there, as they were.
enum class Before { Kept, PartlyReplaced };

QString unwrittenWords(const QString& name, const WriteFailure& failure, Before before) {
    return (before == Before::Kept
                ? QStringLiteral("„%1“ не е записан: %2; отчетът отпреди е оставен както е.")
                : QStringLiteral("„%1“ не е записан: %2."))
        .arg(name, failure.words());
}

std::optional<QString> strangerAmongReportFiles(const OpenFolder& dir, const QString& folder) {
    const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");
    for (const auto& [name, start] :
         {std::pair{reportFileName, QByteArray(reportSignature)},
          std::pair{resultsFileName, bom + QByteArrayLiteral("Тест;")},
          std::pair{answersFileName, bom + QByteArrayLiteral("Тест;")}}) {
        if (std::optional<QString> stranger = strangerIn(dir, folder, QLatin1String(name), start))
            return stranger;
    }
    return std::nullopt;
}

} // namespace

namespace {

// A record this large takes several times its size while it is parsed.
constexpr qsizetype largeRecordBytes = 1 << 20;

RecordFile readRecordFile(const QString& folder, const QString& name, qint64& bytesRead,
                          RecordReader& reader, std::mutex& largeRecord) {
    RecordFile entry{name, std::nullopt, {}};
    const Outcome<QByteArray, UnreadFile> read =
        readFolderFile(folder + u'/' + name, maxRecordBytes);
    if (!read) {
        bytesRead = read.error().bytesRead;
        entry.problem = read.error().problem.text();
        return entry;
    }
    bytesRead = read->size();
    // One large record parsed at a time keeps the report's peak within its
    // budget and one such record, however many threads read.
    std::unique_lock lock(largeRecord, std::defer_lock);
    if (read->size() > largeRecordBytes) lock.lock();
    RecordReading reading = reader.read(*read);
    if (reading)
        entry.record = std::move(*reading);
    else
        entry.problem = reading.error().text();
    return entry;
}

QString copyProblem(const QString& first) {
    return QStringLiteral("копие на „%1“: същият опит (със същия номер на опита), записан още "
                          "веднъж. Броен е веднъж, с първия файл; махнете копието от папката.")
        .arg(first);
}

// Weighed, not counted in bytes on the disk: no figure would tell the
// teacher anything.
QString overBudgetProblem() {
    return QStringLiteral("не е включен в отчета: отчетът вече събра толкова записи, колкото "
                          "може да обработи наведнъж. Преместете по-старите записи в друга "
                          "папка и направете отчета отново.");
}

QString tooManyFilesProblem() {
    return QStringLiteral("в папката има повече от %1 файла „.json“; отчетът чете първите %1 по "
                          "име, а този и следващите не. Преместете по-старите записи в друга "
                          "папка и направете отчета отново.")
        .arg(maxRecordFiles);
}

} // namespace

QList<RecordFile> readRecordFiles(const QString& folder, const QStringList& names,
                                  qint64 budgetLimit) {
    const qsizetype count = std::min<qsizetype>(names.size(), maxRecordFiles);
    QList<RecordFile> files(names.size());
    std::vector<qint64> bytesRead(static_cast<std::size_t>(count), -1);
    // Parsing takes most of a large report's time, and records are apart:
    // several threads take the next file each. The files are taken into the
    // report in the order of their names as soon as they are read, so that
    // the budget ends the report at the same file every time, and once it
    // is spent no thread starts another file: what was read past it is at
    // most a file a thread. Nor do they start one once what they read,
    // weighed at its least, is past the budget, which ends the report at or
    // before the first file unread.
    const qsizetype threads =
        std::clamp<qsizetype>(count / 256, 1, std::min(QThread::idealThreadCount(), 4));
    RecordFile* const out = files.data();
    ReportBudget budget(budgetLimit);
    std::vector<char> read(static_cast<std::size_t>(count), 0);
    // The files taken in, the first `taken` by name.
    qsizetype taken = 0;
    std::mutex taking;
    std::mutex largeRecord;
    std::atomic<qsizetype> next = 0;
    std::atomic<qint64> weighed = 0;
    std::atomic<bool> spent = false;
    const auto readOn = [&] {
        RecordReader reader;
        for (qsizetype i = next++; i < count && !spent.load() && weighed.load() <= budgetLimit;
             i = next++) {
            const auto at = static_cast<std::size_t>(i);
            out[i] = readRecordFile(folder, names[i], bytesRead[at], reader, largeRecord);
            weighed += leastWeight(out[i], bytesRead[at]);
            const std::lock_guard lock(taking);
            read[at] = 1;
            while (!spent && taken < count && read[static_cast<std::size_t>(taken)]) {
                if (budget.take(out[taken], bytesRead[static_cast<std::size_t>(taken)]))
                    ++taken;
                else
                    spent = true;
            }
        }
    };
    std::vector<std::thread> helpers;
    for (qsizetype helper = 1; helper < threads; ++helper)
        helpers.emplace_back(readOn);
    readOn();
    for (std::thread& helper : helpers)
        helper.join();

    // In the order of the names: the first file of an attempt is the one
    // counted. A copy is weighed as it was read, as the threads weighed it.
    QHash<QUuid, qsizetype> attempts;
    const QString overBudget = overBudgetProblem();
    const QString tooMany = tooManyFilesProblem();
    for (qsizetype i = 0; i < names.size(); ++i) {
        RecordFile& file = files[i];
        file.name = names[i];
        if (i >= taken) {
            file.record.reset();
            file.problem = i < count ? overBudget : tooMany;
            file.omission = RecordFile::Omission::OverBudget;
        } else if (file.record) {
            const auto first = attempts.constFind(file.record->attempt);
            if (first == attempts.constEnd()) {
                attempts.insert(file.record->attempt, i);
            } else {
                file.record.reset();
                file.problem = copyProblem(files[*first].name);
                file.omission = RecordFile::Omission::Copy;
            }
        }
    }
    return files;
}

QString countsText(const ReportCounts& counts) {
    return QStringList{counted(counts.records, "запис", "записа"),
                       counted(counts.tests, "тест", "теста"),
                       counted(counts.unreadable, "непрочетен", "непрочетени")}
        .join(QStringLiteral(", "));
}

ReportWritten writeReport(const QString& folder, const FileCalls& calls) {
    // Every file is written through the folder as it was opened here, so a
    // folder renamed or swapped for a link meanwhile cannot send the report
    // anywhere else.
    const OpenFolder dir(folder);
    if (!dir.isOpen())
        return QStringLiteral("папката „%1“: %2.").arg(folder, dir.failure()->words());
    if (std::optional<QString> stranger = strangerAmongReportFiles(dir, folder)) return *stranger;
    // Each pass lists the folder after writing; when records arrived
    // meanwhile, another pass takes them in. Whoever writes the last record
    // writes a report after it, so the last report lists every record.
    QStringList names = recordFiles(folder);
    ReportCounts written;
    for (int pass = 0; pass < 20; ++pass) {
        const QList<RecordFile> files = readRecordFiles(folder, names);
        // The two tables take about as long as the summary and the page:
        // made beside them.
        QByteArray answers;
        QByteArray results;
        std::thread tablesMaker([&answers, &results, &files] {
            answers = answersCsv(files);
            results = resultsCsv(files);
        });
        const ReportSummary summary = summarize(files);
        written.records = static_cast<int>(summary.records);
        written.unreadable = static_cast<int>(files.size() - summary.records);
        written.tests = static_cast<int>(summary.tests.size());
        const QByteArray page = reportHtml(summary, files, QDateTime::currentDateTime());
        tablesMaker.join();
        // All three are written whole before any is put in place: a disk
        // that fills up midway leaves the last report as it was.
        const std::pair<const char*, const QByteArray*> contents[] = {
            {resultsFileName, &results}, {answersFileName, &answers}, {reportFileName, &page}};
        std::optional<StagedFile> staged[std::size(contents)];
        for (std::size_t i = 0; i < std::size(contents); ++i) {
            const QString name = QLatin1String(contents[i].first);
            staged[i].emplace(dir, name, calls);
            if (const Written staging = staged[i]->write(*contents[i].second); !staging)
                return unwrittenWords(name, staging.error(), Before::Kept);
        }
        // Looked at again: the files may have changed hands while these
        // were made.
        if (std::optional<QString> stranger = strangerAmongReportFiles(dir, folder))
            return *stranger;
        for (std::size_t i = 0; i < std::size(contents); ++i) {
            if (const Written committed = staged[i]->commit(); !committed)
                return unwrittenWords(QLatin1String(contents[i].first), committed.error(),
                                      i == 0 ? Before::Kept : Before::PartlyReplaced);
        }
        if (const Written synced = dir.sync(calls); !synced)
            return QStringLiteral("папката „%1“: %2.").arg(folder, synced.error().words());
        QStringList now = recordFiles(folder);
        if (now == names) break;
        names = std::move(now);
    }
    return written;
}

PupilPagesWritten writePupilPages(const QString& folder, const QStringList& pupils,
                                  const FileCalls& calls) {
    const OpenFolder dir(folder);
    if (!dir.isOpen())
        return QStringLiteral("папката „%1“: %2.").arg(folder, dir.failure()->words());
    const QList<RecordFile> files = readRecordFiles(folder, recordFiles(folder));
    QStringList written;
    for (const QString& asked : pupils) {
        const QString wanted = acceptedPupilName(asked).value_or(asked);
        QList<const AttemptRecord*> attempts;
        for (const RecordFile& file : files) {
            if (file.record &&
                QString::compare(file.record->pupil, wanted, Qt::CaseInsensitive) == 0)
                attempts.append(&*file.record);
        }
        if (attempts.isEmpty())
            return QStringLiteral("в папката „%1“ няма записи на ученик „%2“; напишете името "
                                  "така, както е в report.html.")
                .arg(folder, asked);
        const QString pupil = attempts.first()->pupil;
        const QString name = pupilPageName(pupil);
        if (std::optional<QString> stranger =
                strangerIn(dir, folder, name, QByteArray(pupilPageSignature)))
            return *stranger;
        if (const Written page = writeWhole(
                dir, name, pupilPageHtml(pupil, attempts, QDateTime::currentDateTime()), calls);
            !page)
            return unwrittenWords(name, page.error(), Before::PartlyReplaced);
        written.append(name);
    }
    if (const Written synced = dir.sync(calls); !synced)
        return QStringLiteral("папката „%1“: %2.").arg(folder, synced.error().words());
    return written;
}
