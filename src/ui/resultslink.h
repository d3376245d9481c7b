#pragma once

#include "results/attemptrecorder.h"
#include "results/resultsfolder.h"

#include <QPointer>
#include <QString>

#include <optional>

class QMessageBox;
class QWidget;
class TestRun;

// Before a test with results on: delivers records left on this computer by
// earlier attempts, and tells the pupil (a message box, named
// "resultsMessage") when the folder cannot be written. Needs a QApplication.
void prepareResults(const ResultsFolder& folder, QWidget* parent = nullptr);

// The results of the test being taken: records the attempt and, at
// evaluation or when the pupil leaves unfinished, saves it and rewrites the
// class report. The pupil is told when the record could not go into the
// folder. Must be destroyed before the run.
class ResultsLink {
public:
    ResultsLink(TestRun& run, ResultsFolder folder, Identity identity, QWidget* window);

    // Where the last record went; nothing before the first.
    const std::optional<ResultsFolder::Saved>& lastSaved() const { return m_saved; }

private:
    void keep(const AttemptRecord& record);

    ResultsFolder m_folder;
    QPointer<QWidget> m_window;
    std::optional<ResultsFolder::Saved> m_saved;
    AttemptRecorder m_recorder;
};
