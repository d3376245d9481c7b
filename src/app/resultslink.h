#pragma once

#include "report/reportrewriter.h"
#include "results/attemptrecorder.h"
#include "results/resultsfolder.h"
#include "testrun/runlistener.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QMessageBox;
class QWidget;
class TestRun;

// The rewriter of a session's class report. A report that could not be
// written is told on the terminal: the records are safe already, and the
// next record, or --report, makes it again.
std::unique_ptr<ReportRewriter> sessionReport(const ResultsFolder& folder);

// Before a test with results on: delivers records left on this computer by
// earlier attempts (`report` then rewrites the report, off this thread), and
// tells the pupil (a message box, named "resultsMessage") when the folder
// cannot be written. Needs a QApplication.
void prepareResults(const ResultsFolder& folder, ReportRewriter& report, QWidget* parent = nullptr);

// The line the main window shows below the result once a finished
// attempt's record is kept: written, or waiting on this computer and where.
QString resultNote(const ResultsFolder::Saved& saved, const QString& folder);

// The results of the test being taken: listens to the run, records the attempt and, at
// evaluation or when the pupil leaves unfinished, saves it and asks
// `report` for a new class report; the pupil waits for the record alone.
// The pupil reads in the window where the record of a finished attempt
// went; a message box tells only of a record kept nowhere, or of one that
// waits when the pupil leaves unfinished. Must be
// destroyed before the run and before `report`.
class ResultsLink : public RunListener {
public:
    ResultsLink(TestRun& run, ResultsFolder folder, Identity identity, QWidget* window,
                ReportRewriter& report, MarkRule markRule = {});
    ~ResultsLink() override;
    ResultsLink(const ResultsLink&) = delete;
    ResultsLink& operator=(const ResultsLink&) = delete;

    // Where the last record went; nothing before the first.
    const std::optional<ResultsFolder::Saved>& lastSaved() const { return m_saved; }

    void answerEntered() override;
    void answerRemoved(int position) override;
    void explained(const QString& left) override;
    void evaluated(const RunOutcome& outcome) override;
    void leaving(const RunOutcome& outcome) override;

private:
    void keep(const std::optional<AttemptRecord>& record);

    TestRun& m_run;
    ResultsFolder m_folder;
    ReportRewriter& m_report;
    QPointer<QWidget> m_window;
    std::optional<ResultsFolder::Saved> m_saved;
    AttemptRecorder m_recorder;
};
