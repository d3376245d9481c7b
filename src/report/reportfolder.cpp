#include "report/reportfolder.h"

#include "results/recordjson.h"
#include "results/resultsfolder.h"

#include <QFile>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// A file of that name that this program did not write is left alone: the
// folder may be one the teacher keeps other things in.
std::optional<QString> foreignFile(const QString& folder, const char* name,
                                   const QByteArray& start) {
    QFile file(folder + u'/' + QLatin1String(name));
    if (!file.exists()) return std::nullopt;
    if (file.open(QIODevice::ReadOnly) && file.read(start.size()) == start) return std::nullopt;
    return QStringLiteral("в папката „%1“ има файл „%2“, който не е от програмата; "
                          "преименувайте го или го преместете, за да се запише отчетът.")
        .arg(folder, QLatin1String(name));
}

} // namespace

namespace {

RecordFile readRecordFile(const QString& folder, const QString& name) {
    RecordFile entry{name, std::nullopt, {}};
    QFile file(folder + u'/' + name);
    if (!file.open(QIODevice::ReadOnly)) {
        entry.problem = QStringLiteral("файлът не може да се отвори (%1).").arg(file.errorString());
    } else if (file.size() > maxRecordBytes) {
        entry.problem = QStringLiteral("файлът е по-голям от %1 MB и не е запис на резултат.")
                            .arg(maxRecordBytes >> 20);
    } else {
        RecordReading reading = readRecord(file.readAll());
        entry.record = std::move(reading.record);
        entry.problem = std::move(reading.problem);
    }
    return entry;
}

} // namespace

QList<RecordFile> readRecordFiles(const QString& folder, const QStringList& names) {
    QList<RecordFile> files(names.size());
    RecordFile* const out = files.data();
    // Parsing takes most of a large report's time, and records are apart:
    // several threads read a share each.
    const qsizetype threads =
        std::clamp<qsizetype>(names.size() / 256, 1, std::min(QThread::idealThreadCount(), 4));
    const auto readShare = [&](qsizetype share) {
        for (qsizetype i = share; i < names.size(); i += threads)
            out[i] = readRecordFile(folder, names[i]);
    };
    std::vector<std::thread> helpers;
    for (qsizetype share = 1; share < threads; ++share)
        helpers.emplace_back(readShare, share);
    readShare(0);
    for (std::thread& helper : helpers)
        helper.join();
    return files;
}

ReportWritten writeReport(const QString& folder) {
    ReportWritten written;
    const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");
    for (const auto& [name, start] :
         {std::pair{reportFileName, QByteArray(reportSignature)},
          std::pair{resultsFileName, bom + QByteArrayLiteral("Тест;")},
          std::pair{answersFileName, bom + QByteArrayLiteral("Тест;")}}) {
        if (std::optional<QString> foreign = foreignFile(folder, name, start)) {
            written.error = foreign;
            return written;
        }
    }
    // Each pass lists the folder after writing; when records arrived
    // meanwhile, another pass takes them in. Whoever writes the last record
    // writes a report after it, so the last report lists every record.
    QStringList names = recordFiles(folder);
    for (int pass = 0; pass < 20; ++pass) {
        const QList<RecordFile> files = readRecordFiles(folder, names);
        written = {};
        QSet<QString> tests;
        for (const RecordFile& file : files) {
            if (file.record) {
                ++written.records;
                tests.insert(file.record->testHash + u'\n' + file.record->testTitle);
            } else {
                ++written.unreadable;
            }
        }
        written.tests = static_cast<int>(tests.size());
        const auto write = [&folder](const char* name, const QByteArray& bytes) {
            return writeWhole(folder + u'/' + QLatin1String(name), bytes);
        };
        // The table of answers takes as long as the rest together: made
        // beside it.
        QByteArray answers;
        std::thread answersMaker([&answers, &files] { answers = answersCsv(files); });
        const QByteArray results = resultsCsv(files);
        const QByteArray page = reportHtml(files, QDateTime::currentDateTime());
        answersMaker.join();
        if ((written.error = write(resultsFileName, results))) return written;
        if ((written.error = write(answersFileName, answers))) return written;
        if ((written.error = write(reportFileName, page))) return written;
        QStringList now = recordFiles(folder);
        if (now == names) break;
        names = std::move(now);
    }
    return written;
}
