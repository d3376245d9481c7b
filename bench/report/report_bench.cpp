// The class report: from records in memory to the page and its two tables,
// from a folder of record files to the three files written in it, and what
// the pupil waits for at "Оцени" in such a folder. Sizes are numbers of
// records of 25 answers each, in four tests; and one test of 1,000 pairs.
// Times carry their offset from UTC, as records read from files do.
#include "app/resultslink.h"
#include "fixtures/records.h"
#include "fixtures/testcontents.h"
#include "report/classreport.h"
#include "report/reportfolder.h"
#include "report/reportrewriter.h"
#include "report/reportsummary.h"
#include "results/recordjson.h"
#include "results/resultsfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// As the program writes them: each record lists every pair of its test.
AttemptRecord recordNumber(int n) {
    AttemptRecord record = fixtures::withPairs(fixtures::makeRecord(
        QStringLiteral("Ученик %1").arg(n), 25, n % 26,
        QDateTime(QDate(2025, 3, 14), QTime(8, 0), Qt::OffsetFromUTC, 7200).addSecs(97 * n)));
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

// A folder of `count` records, as the pupils' computers left them; written
// without the sync each of theirs made, which only the setting up would wait for.
void fill(const QString& folder, int count) {
    for (int n = 0; n < count; ++n) {
        const AttemptRecord record = recordNumber(n);
        QFile file(folder + u'/' + recordFileName(record));
        if (!file.open(QIODevice::WriteOnly) || file.write(recordJson(record)) <= 0) std::abort();
    }
}

// A test of 1,000 pairs that 30 pupils took, each record listing every
// pair: the widest grid a class makes, as a folder written into a report.
void BM_ReportOfWideTest(benchmark::State& state) {
    QTemporaryDir dir;
    for (int n = 0; n < 30; ++n) {
        const AttemptRecord record = fixtures::withPairs(fixtures::makeRecord(
            QStringLiteral("Ученик %1").arg(n), 1000, 33 * n,
            QDateTime(QDate(2025, 3, 14), QTime(8, 0), Qt::OffsetFromUTC, 7200).addSecs(97 * n)));
        QFile file(dir.path() + u'/' + recordFileName(record));
        if (!file.open(QIODevice::WriteOnly) || file.write(recordJson(record)) <= 0) std::abort();
    }
    qint64 bytes = 0;
    for (auto _ : state) {
        const ReportWritten written = writeReport(dir.path());
        if (!written || written->records != 30)
            state.SkipWithError("the report did not list every record");
        bytes = QFileInfo(dir.filePath(QLatin1String(reportFileName))).size();
    }
    state.counters["page_bytes"] = static_cast<double>(bytes);
}

// What `ziven --report` and the report's thread after each evaluation do:
// read every record of the folder, write the three files whole.
void BM_ReportOfFolder(benchmark::State& state) {
    QTemporaryDir dir;
    fill(dir.path(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const ReportWritten written = writeReport(dir.path());
        if (!written || written->records != state.range(0))
            state.SkipWithError("the report did not list every record");
    }
}

// One record of 25 answers and 25 pairs, from its bytes, by a reader that
// read others before it, as a report's are.
void BM_ReadRecord(benchmark::State& state) {
    const QByteArray bytes = recordJson(recordNumber(1));
    RecordReader reader;
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.read(bytes).has_value());
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// The folder pass in its steps, at 10,000 records: reading the files, the
// summary, each of the three files made from them, and listing the folder.
void BM_ReportStep(benchmark::State& state) {
    QTemporaryDir dir;
    fill(dir.path(), 10000);
    const QStringList names = recordFiles(dir.path());
    QList<RecordFile> files = readRecordFiles(dir.path(), names);
    const ReportSummary summary = summarize(files);
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            files = readRecordFiles(dir.path(), names);
            break;
        case 1:
            benchmark::DoNotOptimize(summarize(files).records);
            break;
        case 2:
            benchmark::DoNotOptimize(
                reportHtml(summary, files, QDateTime::currentDateTime()).size());
            break;
        case 3:
            benchmark::DoNotOptimize(resultsCsv(files).size());
            break;
        case 4:
            benchmark::DoNotOptimize(answersCsv(files).size());
            break;
        case 5:
            benchmark::DoNotOptimize(recordFiles(dir.path()).size());
            break;
        }
    }
    static const char* const steps[] = {"read", "summary", "page", "results", "answers", "list"};
    state.SetLabel(steps[state.range(0)]);
}

// "Оцени" pressed in a test of 25 pairs with results on, timed from the
// press to the handler's return: the record is written into the folder
// (synced), the report only asked for. Quiet: the report of the previous
// press was finished before this one (untimed). Busy: it is still being
// written, as when pupils finish one after another.
enum class Report { Quiet, Busy };

// The system's calls, noting when the pressing thread last synced: the
// folder's sync is the last step of writing the record.
class TimedCalls : public FileCalls {
public:
    int sync(int file) const override {
        const int result = FileCalls::sync(file);
        if (std::this_thread::get_id() == m_pressing) m_synced = std::chrono::steady_clock::now();
        return result;
    }
    std::chrono::steady_clock::time_point synced() const { return m_synced; }

private:
    const std::thread::id m_pressing = std::this_thread::get_id();
    mutable std::chrono::steady_clock::time_point m_synced;
};

void timeEvaluation(benchmark::State& state, Report report) {
    QTemporaryDir dir;
    fill(dir.path(), static_cast<int>(state.range(0)));
    const TimedCalls calls;
    const ResultsFolder folder(dir.path(), dir.filePath(QStringLiteral("local")), calls);
    const std::unique_ptr<ReportRewriter> rewriter = sessionReport(folder);
    const TestContentData content = fixtures::makeContent(25, 25);
    double longest = 0;
    double afterRecord = 0;
    double longestAfterRecord = 0;
    for (auto _ : state) {
        if (report == Report::Quiet) rewriter->wait();
        fixtures::TestWindow test(content);
        TestRun& w = *test.window;
        ResultsLink link(w, folder,
                         {QStringLiteral("Ученик"), QStringLiteral("u"), QStringLiteral("pc")},
                         nullptr, *rewriter);
        while (w.rightList.list().count() > 0) {
            w.leftList.list().click(0);
            w.rightList.list().click(0);
            w.pressButton(MainButton::Record);
        }
        w.pressButton(MainButton::Explain); // lets "Оцени" catch up
        const auto pressed = std::chrono::steady_clock::now();
        w.pressButton(MainButton::Evaluate);
        const auto returned = std::chrono::steady_clock::now();
        const std::chrono::duration<double> took = returned - pressed;
        const std::chrono::duration<double> after = returned - calls.synced();
        state.SetIterationTime(took.count());
        longest = std::max(longest, took.count());
        afterRecord += after.count();
        longestAfterRecord = std::max(longestAfterRecord, after.count());
        if (!link.lastSaved() || link.lastSaved()->where != ResultsFolder::Saved::Where::Folder)
            state.SkipWithError("the record did not go into the folder");
    }
    rewriter->wait();
    state.counters["longest_ms"] = longest * 1000;
    // From the record written whole to the handler's return.
    state.counters["after_record_ms"] =
        afterRecord * 1000 / static_cast<double>(state.iterations());
    state.counters["after_record_longest_ms"] = longestAfterRecord * 1000;
}

void BM_EvaluateWhileReportQuiet(benchmark::State& state) {
    timeEvaluation(state, Report::Quiet);
}

void BM_EvaluateWhileReportBusy(benchmark::State& state) {
    timeEvaluation(state, Report::Busy);
}

BENCHMARK(BM_ReportFromRecords)->Arg(30)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportOfFolder)->Arg(30)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRecord);
BENCHMARK(BM_ReportStep)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportOfWideTest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateWhileReportQuiet)
    ->Arg(30)
    ->Arg(10000)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateWhileReportBusy)
    ->Arg(10000)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
