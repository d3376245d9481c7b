/*
 * Connects a test run to result saving. ResultsLink registers itself as the run's listener and
 * forwards each pupil event to an AttemptRecorder. When the recorder yields a record at evaluation
 * or on leaving, the link saves it: a save into the folder requests a report rewrite, and any
 * other outcome shows a warning. sessionReport builds the rewriter, which logs failed rewrites to
 * standard error. prepareResults delivers pending records and probes the folder before a test.
 */
#include "ui/resultslink.h"

#include "report/reportfolder.h"
#include "testrun/testrun.h"

#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

QMessageBox* resultsMessage(QWidget* parent, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Резултатът"), text,
                                QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("resultsMessage"));
    // Deleted on close, so a box shown with the non-blocking open() frees itself.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return box;
}

} // namespace

std::unique_ptr<ReportRewriter> sessionReport(const ResultsFolder& folder) {
    return std::make_unique<ReportRewriter>(
        folder.folder(), folder.calls(), [](const ReportWritten& written) {
            if (!written)
                std::fprintf(stderr, "ziven: отчетът не е обновен: %s\n",
                             qUtf8Printable(written.error()));
        });
}

void prepareResults(const ResultsFolder& folder, ReportRewriter& report, QWidget* parent) {
    const ResultsFolder::Delivery delivery = folder.deliverPending();
    // The report is rewritten only when at least one earlier record was delivered.
    if (delivery.delivered > 0) report.request();
    if (const Outcome<void, QString> probed = folder.probeWrite(); !probed) {
        QMessageBox* box =
            resultsMessage(parent, unwritableMessage(folder.folder(), probed.error()));
        box->exec();
    }
}

ResultsLink::ResultsLink(TestRun& run, ResultsFolder folder, Identity identity, QWidget* window,
                         ReportRewriter& report)
    : m_run(run), m_folder(std::move(folder)), m_report(report), m_window(window),
      m_recorder(run.content(), std::move(identity)) {
    m_run.setListener(this);
}

ResultsLink::~ResultsLink() {
    // Unregistered here so the run does not call back into a destroyed link.
    m_run.setListener(nullptr);
}

void ResultsLink::answerEntered() {
    m_recorder.answerEntered();
}

void ResultsLink::answerRemoved(int position) {
    m_recorder.answerRemoved(position);
}

void ResultsLink::explained(const QString& left) {
    m_recorder.explained(left);
}

void ResultsLink::evaluated(const RunOutcome& outcome) {
    keep(m_recorder.evaluated(outcome));
}

void ResultsLink::leaving(const RunOutcome& outcome) {
    keep(m_recorder.leaving(outcome));
}

void ResultsLink::keep(const std::optional<AttemptRecord>& kept) {
    // The recorder gives nothing when there is no record to keep, and then nothing is saved.
    if (!kept) return;
    const AttemptRecord& record = *kept;
    m_saved = m_folder.save(record);
    // A record that went into the folder needs no message, only a report rewrite.
    if (m_saved->where == ResultsFolder::Saved::Where::Folder) {
        m_report.request();
        return;
    }
    QMessageBox* box = resultsMessage(m_window, savedMessage(*m_saved, m_folder.folder()));
    if (record.finished) {
        // After the window shows the result the message is about.
        QTimer::singleShot(0, box, [box] { box->open(); });
    } else {
        // The program ends as soon as this returns.
        box->exec();
    }
}
