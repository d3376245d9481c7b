/*
 * Ties a test run to the results folder. ResultsLink listens to the run and passes its events to
 * an AttemptRecorder. When the recorder hands back a finished or abandoned record, keep saves it
 * and asks the report rewriter for a new report if the record reached the folder. It then shows
 * the pupil where the record went. prepareResults runs once before the test: it delivers waiting
 * records and checks that the folder can be written.
 */
#include "app/resultslink.h"

#include "report/reportfolder.h"
#include "testrun/testrun.h"
#include "ui/mainwindow.h"

#include <QDir>

#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

// WA_DeleteOnClose lets boxes opened without exec free themselves once they are closed.
QMessageBox* resultsMessage(QWidget* parent, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Резултатът"), text,
                                QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("resultsMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return box;
}

} // namespace

// Any place other than the folder gets the waiting text. keep calls this only when the record is
// not Nowhere.
QString resultNote(const ResultsFolder::Saved& saved, const QString& folder) {
    if (saved.where == ResultsFolder::Saved::Where::Folder)
        return QStringLiteral("Резултатът е записан.");
    return QStringLiteral("Резултатът чака в „%1“: папката за резултати „%2“ не го прие (%3). Ще "
                          "бъде предаден при следващо пускане на програмата, когато папката е "
                          "достъпна. Кажете на учителя.")
        .arg(QDir::toNativeSeparators(saved.path), QDir::toNativeSeparators(folder), saved.reason);
}

// The callback reports only failed rewrites. A successful one prints nothing.
std::unique_ptr<ReportRewriter> sessionReport(const ResultsFolder& folder) {
    return std::make_unique<ReportRewriter>(
        folder.folder(), folder.calls(), [](const ReportWritten& written) {
            if (!written)
                std::fprintf(stderr, "ziven: отчетът не е обновен: %s\n",
                             qUtf8Printable(written.error()));
        });
}

void prepareResults(const ResultsFolder& folder, ReportRewriter& report, QWidget* parent) {
    // Waiting records are delivered first. The report is asked for only when at least one arrived,
    // for example 2 delivered gives one request and 0 gives none.
    const ResultsFolder::Delivery delivery = folder.deliverPending();
    if (delivery.delivered > 0) report.request();
    if (const Outcome<void, QString> probed = folder.probeWrite(); !probed) {
        QMessageBox* box =
            resultsMessage(parent, unwritableMessage(folder.folder(), probed.error()));
        // A blocking exec, so the test does not start until the pupil has read the warning.
        box->exec();
    }
}

ResultsLink::ResultsLink(TestRun& run, ResultsFolder folder, Identity identity, QWidget* window,
                         ReportRewriter& report, MarkRule markRule)
    : m_run(run), m_folder(std::move(folder)), m_report(report), m_window(window),
      m_recorder(run.content(), std::move(identity), AttemptRecorder::defaultClock(),
                 std::move(markRule)) {
    // The run calls back into this object from now on. The destructor unregisters it, so the run
    // never calls a destroyed listener.
    m_run.setListener(this);
}

ResultsLink::~ResultsLink() {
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
    // The recorder decides whether a record exists. For an empty optional, keep does nothing.
    keep(m_recorder.evaluated(outcome));
}

void ResultsLink::leaving(const RunOutcome& outcome) {
    keep(m_recorder.leaving(outcome));
}

void ResultsLink::keep(const std::optional<AttemptRecord>& kept) {
    if (!kept) return;
    const AttemptRecord& record = *kept;
    // m_saved is updated before anything is shown, so lastSaved matches what the pupil is told.
    m_saved = m_folder.save(record);
    const bool inFolder = m_saved->where == ResultsFolder::Saved::Where::Folder;
    // The report is rewritten only when the record really reached the folder.
    if (inFolder) m_report.request();
    // Kept or waiting, the pupil reads it below the result; only a record
    // kept nowhere stops the pupil with a message.
    auto* main = qobject_cast<MainWindow*>(m_window.data());
    // For example, a finished attempt that waits on this computer, with the main window alive,
    // gets a note in the window and no box.
    if (record.finished && main && m_saved->where != ResultsFolder::Saved::Where::Nowhere) {
        main->showNote(resultNote(*m_saved, m_folder.folder()));
        return;
    }
    // Reached only when the attempt is unfinished, or when the window is no longer a MainWindow. A
    // record saved to the folder then needs no box.
    if (inFolder) return;
    QMessageBox* box = resultsMessage(m_window, savedMessage(*m_saved, m_folder.folder()));
    if (record.finished) {
        // After the window shows the result the message is about.
        QTimer::singleShot(0, box, [box] { box->open(); });
    } else {
        // The program ends as soon as this returns.
        box->exec();
    }
}
