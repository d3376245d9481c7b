// The class report: from records in memory to the page and its two tables,
// and from a folder of record files to the three files written in it. Sizes
// are numbers of records of 25 answers each, in four tests. Times carry
// their offset from UTC, as records read from files do.
#include "fixtures/records.h"
#include "report/classreport.h"
#include "report/reportfolder.h"
#include "results/recordjson.h"
#include "results/resultsfolder.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

AttemptRecord recordNumber(int n) {
    AttemptRecord record = fixtures::makeRecord(
        QStringLiteral("Ученик %1").arg(n), 25, n % 26,
        QDateTime(QDate(2025, 3, 14), QTime(8, 0), Qt::OffsetFromUTC, 7200).addSecs(97 * n));
    record.testHash = QString::number(n % 4);
    record.testTitle = QStringLiteral("Тест %1").arg(n % 4);
    return n % 10 != 0 ? record : fixtures::leftUnfinished(record);
}

QList<RecordFile> records(int count) {
    QList<RecordFile> files;
    for (int n = 0; n < count; ++n)
        files.append({QStringLiteral("%1.json").arg(n), recordNumber(n), {}});
    return files;
}

void BM_ReportFromRecords(benchmark::State& state) {
    const QList<RecordFile> files = records(static_cast<int>(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray html = reportHtml(files, QDateTime::currentDateTime());
        const QByteArray results = resultsCsv(files);
        const QByteArray answers = answersCsv(files);
        bytes = html.size() + results.size() + answers.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// What `ziven --report` and each pupil's evaluation do: read every record of
// the folder, write the three files whole.
void BM_ReportOfFolder(benchmark::State& state) {
    QTemporaryDir dir;
    const ResultsFolder folder(dir.path(), dir.filePath(QStringLiteral("local")));
    for (int n = 0; n < state.range(0); ++n)
        folder.save(recordNumber(n));
    for (auto _ : state) {
        const ReportWritten written = writeReport(dir.path());
        if (written.error || written.records != state.range(0))
            state.SkipWithError("the report did not list every record");
    }
}

BENCHMARK(BM_ReportFromRecords)->Arg(30)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportOfFolder)->Arg(30)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
