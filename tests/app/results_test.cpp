// A test taken with results on, as the pupil does it: the name first, then
// the pairs and "Оцени", and the record the window leaves in the folder;
// and what the pupil is told when the folder cannot be written.
#include "fixtures/uidriver.h"

#include "fixtures/failingwrites.h"
#include "fixtures/records.h"

#include "app/pupilnamestep.h"
#include "app/resultslink.h"
#include "app/testsession.h"
#include "appcore/commandline.h"
#include "report/reportfolder.h"
#include "results/recordjson.h"
#include "ui/pupilnamedialog.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using namespace ui;

// Types `text` key by key; QTest's own typing knows Latin letters only.
void typeInto(QWidget* widget, const QString& text) {
    // Each character goes as its own key event with Key_unknown and the character as its text, so
    // Cyrillic letters and spaces reach the line edit as typed text rather than as key codes.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Types a name into the dialog and starts, as the pupil does.
QString nameTyped(const QString& typed) {
    PupilNameDialog dialog(QStringLiteral("Test 3 x 3"), recordNameRule());
    dialog.show();
    // Typing starts only once the dialog is exposed, so the key events reach a shown widget.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* name = child<QLineEdit>(dialog, QStringLiteral("pupilName"));
    typeInto(name, typed);
    QTest::keyClick(name, Qt::Key_Return);
    // Return must have accepted the dialog here; with an empty or blank name it would leave the
    // dialog open, as the test of the name dialog shows.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // A dialog that gives no name yields an empty string, so the caller's comparison fails instead
    // of dereferencing an empty optional.
    return dialog.name().value_or(QString());
}

// Enters every pair of a 3 x 3 test by clicks and presses "Оцени"; the
// result the window shows.
QString takeTheTest(const QWidget& window) {
    // Both lookups go through MainWindow::controlName, so the test finds the lists and buttons by
    // the same names the window gives them.
    const auto list = [&window](ShownList which) {
        return child<ItemListView>(window, MainWindow::controlName(which));
    };
    const auto button = [&window](MainButton which) {
        return child<QAbstractButton>(window, MainWindow::controlName(which));
    };
    // Three rounds each record one pair: row 0 on the left and row 0 on the right, except the
    // second round (k == 1), which takes row 1 on the right; recorded phrases leave the lists, so
    // the rows are those that remain.
    for (int k = 0; k < 3; ++k) {
        clickRow(list(ShownList::Left), 0);
        clickRow(list(ShownList::Right), k == 1 ? 1 : 0);
        press(button(MainButton::Record));
    }
    press(button(MainButton::Record)); // lets "Оцени" see the emptied lists
    // If "Оцени" were still disabled, pressing it would do nothing and the label read below would
    // not hold a result.
    EXPECT_TRUE(button(MainButton::Evaluate)->isEnabled());
    press(button(MainButton::Evaluate));
    // Callers compare this label text with the result stored in the record and with the report
    // page.
    return child<QLabel>(window, QStringLiteral("counterLabel"))->text();
}

// Exactly one record file is expected; value(0) gives an empty name when there is none, so the
// open fails as an expectation instead of indexing out of range.
AttemptRecord onlyRecordIn(const QString& folder) {
    const QStringList names = recordFiles(folder);
    EXPECT_EQ(names.size(), 1);
    QFile file(folder + u'/' + names.value(0));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const RecordReading reading = readRecord(file.readAll());
    EXPECT_TRUE(reading.has_value()) << reading.error().text().toStdString();
    // A record that cannot be read yields a default AttemptRecord, so the caller's field checks
    // fail rather than dereferencing an error.
    return reading ? *reading : AttemptRecord{};
}

// The text of the results message box once it shows, closed again.
QString resultsMessageText() {
    QString text;
    // qWaitFor keeps the event loop running and polls the top-level widgets until a visible box
    // named "resultsMessage" appears.
    EXPECT_TRUE(QTest::qWaitFor([&text] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->objectName() == QLatin1String("resultsMessage") && box->isVisible()) {
                text = box->text();
                // Closing the box lets whatever code is waiting on it carry on.
                box->close();
                return true;
            }
        }
        return false;
    }));
    return text;
}

// The line below the controls after "Оцени"; empty when the window has none.
QString noteText(const QWidget& window) {
    // The label is looked up without asserting, because a window without results has none and the
    // caller then expects an empty string.
    const auto* note = window.findChild<QLabel*>(QStringLiteral("resultNote"));
    if (!note) return {};
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->accessibleName(), note->text()); // what a screen reader reads out
    return note->text();
}

// After "Оцени" the pupil reads where the record went, below a result that
// stays as it was; without results the window keeps its size and has no
// such line.
TEST(Results, AfterEvaluationTheWindowSaysWhereTheRecordWent) {
    // None runs the window without a ResultsLink; There creates the folder first; Missing leaves
    // it uncreated so the record cannot reach it.
    enum class Folder { None, There, Missing };
    const struct {
        Folder folder;
        const char* note; // the start of the line; nullptr: no line
    } cases[] = {
        {Folder::None, nullptr},
        {Folder::There, "Резултатът е записан."},
        {Folder::Missing, "Резултатът чака в „"},
    };
    for (const auto& c : cases) {
        // The trace shows the case as a number: 0 for None, 1 for There, 2 for Missing.
        SCOPED_TRACE(static_cast<int>(c.folder));
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("клас"));
        if (c.folder == Folder::There) {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        const ResultsFolder results(folder, dir.filePath(QStringLiteral("local")));
        // The report is declared before the window and the link, so it is destroyed after them;
        // the link keeps a reference to it.
        const std::unique_ptr<ReportRewriter> report = sessionReport(results);
        ShownMainWindow main(fixtures::makeContent(3, 3));
        std::unique_ptr<ResultsLink> link;
        if (c.folder != Folder::None)
            link = std::make_unique<ResultsLink>(
                main.model(), results,
                Identity{QStringLiteral("Мария"), QStringLiteral("maria"), QStringLiteral("pc")},
                main.window.get(), *report);
        // Both sizes are taken before "Оцени": the client area must stay the same, while the whole
        // window may only grow to hold the note.
        const QSize before = main.window->size();
        const QSize client = main.window->clientArea()->size();
        const QString shown = takeTheTest(*main.window);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Верни: ")));
        EXPECT_EQ(main.window->clientArea()->size(), client);
        const QString note = noteText(*main.window);
        if (!c.note) {
            EXPECT_EQ(note, QString());
            EXPECT_EQ(main.window->findChild<QStatusBar*>(), nullptr);
            EXPECT_EQ(main.window->size(), before);
        } else {
            EXPECT_TRUE(note.startsWith(QString::fromUtf8(c.note))) << note.toStdString();
            // With a note the window is taller than before, the added line sitting below the
            // controls.
            EXPECT_GT(main.window->height(), before.height());
        }
        if (c.folder == Folder::Missing) {
            // link is set in this case, since the folder is not None; the note names the saved
            // path in native separators.
            EXPECT_TRUE(note.contains(QDir::toNativeSeparators(link->lastSaved()->path)));
        }
        // Waiting for the report rewriter lets it finish before the iteration's temporary
        // directory is removed.
        report->wait();
    }
}

TEST(Results, TheNameIsAskedAndAnEmptyOneStartsNothing) {
    PupilNameDialog dialog(QStringLiteral("Латински пословици"), recordNameRule());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* name = child<QLineEdit>(dialog, QStringLiteral("pupilName"));
    auto* start = child<QPushButton>(dialog, QStringLiteral("start"));
    // The name field has the focus when the dialog opens, so the pupil can type at once.
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_FALSE(name->accessibleName().isEmpty());
    // With nothing typed, start is disabled; three spaces keep it disabled and Return then leaves
    // the dialog open.
    EXPECT_FALSE(start->isEnabled());
    typeInto(name, QStringLiteral("   "));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // Leading, trailing and repeated inner spaces are collapsed: "  Иван   Петров " gives "Иван
    // Петров".
    EXPECT_EQ(nameTyped(QStringLiteral("  Иван   Петров ")), QStringLiteral("Иван Петров"));
}

TEST(Results, FromTheNameToEvaluationTheRecordHoldsTheResultTheWindowShows) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("клас"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The name is asked before the window is built, in the same order as the program.
    const QString pupil = nameTyped(QStringLiteral("Иван Петров"));
    ShownMainWindow main(fixtures::makeContent(3, 3));
    const ResultsFolder results(folder, dir.filePath(QStringLiteral("local")));
    const std::unique_ptr<ReportRewriter> report = sessionReport(results);
    ResultsLink link(main.model(), results,
                     {pupil, QStringLiteral("ivan"), QStringLiteral("kabinet-3")},
                     main.window.get(), *report);
    const QString shown = takeTheTest(*main.window);
    ASSERT_TRUE(shown.startsWith(QStringLiteral("Верни: ")));
    report->wait();

    const AttemptRecord record = onlyRecordIn(folder);
    EXPECT_EQ(record.result, shown);
    EXPECT_EQ(record.pupil, QStringLiteral("Иван Петров"));
    EXPECT_TRUE(record.finished);
    EXPECT_EQ(record.answers.size(), 3);
    QFile page(folder + QStringLiteral("/report.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // The report row holds the pupil's name cell followed directly by a cell that starts with the
    // shown result.
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Иван Петров</td><td>") + shown));

    // Leaving after the evaluation writes nothing more.
    main.window->close();
    // Still one record: closing after the evaluation adds no second, unfinished one.
    EXPECT_EQ(recordFiles(folder).size(), 1);
}

TEST(Results, AFolderThatCannotBeWrittenIsToldAndTheRecordDeliveredLater) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("клас"));
    const ResultsFolder results(folder, dir.filePath(QStringLiteral("local")));

    const std::unique_ptr<ReportRewriter> report = sessionReport(results);

    // Before the test: missing.
    QString told;
    // A zero-delay timer fires only once an event loop runs, so it can read and close the message
    // that prepareResults shows about the missing folder.
    QTimer::singleShot(0, [&told] { told = resultsMessageText(); });
    prepareResults(results, *report);
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(folder))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("не съществува")));

    // At "Оцени": still missing, so the record stays on this computer.
    {
        ShownMainWindow main(fixtures::makeContent(3, 3));
        ResultsLink link(main.model(), results,
                         {QStringLiteral("Мария"), QStringLiteral("maria"), QStringLiteral("pc")},
                         main.window.get(), *report);
        const QString shown = takeTheTest(*main.window);
        told = noteText(*main.window);
        // lastSaved is checked before its fields are read.
        ASSERT_TRUE(link.lastSaved());
        EXPECT_EQ(link.lastSaved()->where, ResultsFolder::Saved::Where::Pending);
        EXPECT_TRUE(told.contains(link.lastSaved()->path)) << told.toStdString();
        // The record waits in the pending folder with the same result the window showed.
        EXPECT_EQ(onlyRecordIn(results.pendingFolder()).result, shown);
    }

    // The next start, with the folder back, delivers it and reports it.
    ASSERT_TRUE(QDir().mkpath(folder));
    // A second prepareResults stands for the next start; with the folder now present the waiting
    // record is moved into it.
    prepareResults(results, *report);
    // The report is written by the rewriter, so the test waits before looking for report.html.
    report->wait();
    EXPECT_EQ(onlyRecordIn(folder).pupil, QStringLiteral("Мария"));
    EXPECT_TRUE(recordFiles(results.pendingFolder()).isEmpty());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/report.html")));
}

// The disk fills up after the start: at "Оцени" the record waits on this
// computer, the pupil is told so, and the report already in the folder stays
// as it was.
TEST(Results, ARecordTheDiskCannotTakeWholeIsKeptHereAndThePupilTold) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("клас"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A first ResultsFolder without failing writes leaves one record and a report in the folder
    // before the failure begins.
    const ResultsFolder before(folder, dir.filePath(QStringLiteral("local")));
    before.save(fixtures::makeRecord(QStringLiteral("Иван")));
    ASSERT_TRUE(writeReport(folder).has_value());
    // The three report files are read and joined, so one comparison shows whether any of them
    // changed.
    const auto reportBytes = [&folder] {
        QByteArray bytes;
        for (const char* name : {reportFileName, resultsFileName, answersFileName}) {
            QFile file(folder + u'/' + QLatin1String(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            bytes += file.readAll();
        }
        return bytes;
    };
    const QByteArray last = reportBytes();

    // Writes into the folder fail at the write stage, as on a full disk; only the second
    // ResultsFolder is given this.
    const fixtures::FailingWrites full(folder, WriteFailure::Stage::Write);
    const ResultsFolder results(folder, dir.filePath(QStringLiteral("local")), full);
    const std::unique_ptr<ReportRewriter> report = sessionReport(results);
    ShownMainWindow main(fixtures::makeContent(3, 3));
    ResultsLink link(main.model(), results,
                     {QStringLiteral("Мария"), QStringLiteral("maria"), QStringLiteral("pc")},
                     main.window.get(), *report);
    const QString shown = takeTheTest(*main.window);
    const QString told = noteText(*main.window);
    ASSERT_TRUE(link.lastSaved());
    EXPECT_EQ(link.lastSaved()->where, ResultsFolder::Saved::Where::Pending);
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(link.lastSaved()->path)))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("няма свободно място на диска")));
    EXPECT_TRUE(told.contains(QStringLiteral("следващо пускане")));
    EXPECT_EQ(onlyRecordIn(results.pendingFolder()).result, shown);
    report->wait();
    // Only the record saved before the failure is in the folder.
    EXPECT_EQ(recordFiles(folder).size(), 1);
    EXPECT_EQ(reportBytes(), last);
}

// The program as the pupil starts it: the command line, the name, the test,
// "Оцени" and leaving, with the record in the folder at the end.
TEST(Results, TheProgramAsksTheNameAndKeepsTheAttemptItShows) {
    QStandardPaths::setTestModeEnabled(true); // no waiting records of this account
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("клас"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = dir.filePath(QStringLiteral("t.ziven"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ziven_format = 1\ntitle = \"Три двойки\"\n"
               "[[pair]]\nleft = \"едно\"\nright = \"one\"\n"
               "[[pair]]\nleft = \"две\"\nright = \"two\"\n"
               "[[pair]]\nleft = \"три\"\nright = \"three\"\n");
    file.close();

    QString shown;
    // step counts the pupil's progress: 0 waits for the name dialog, 1 for the main window, 2 is
    // done; the 20 ms timer drives both while takeTest runs its own event loop.
    int step = 0;
    QTimer pupil;
    QObject::connect(&pupil, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible()) continue;
            // Checking step keeps a dialog that is still visible while closing from being handled
            // twice.
            if (step == 0 && qobject_cast<PupilNameDialog*>(widget)) {
                step = 1;
                auto* name = child<QLineEdit>(*widget, QStringLiteral("pupilName"));
                typeInto(name, QStringLiteral("Иван Петров"));
                QTest::keyClick(name, Qt::Key_Return);
                return;
            }
            if (step == 1 && qobject_cast<MainWindow*>(widget)) {
                step = 2;
                shown = takeTheTest(*widget);
                // Closing the window ends the attempt and lets takeTest return.
                widget->close();
                return;
            }
        }
    });
    pupil.start(20);
    // The command line is the program name, --results with the folder, and the test file.
    EXPECT_EQ(takeTest(parseCommandLine(
                  {QStringLiteral("ziven"), QStringLiteral("--results"), folder, path})),
              exitstatus::ok);
    pupil.stop();
    // Step 2 shows both the name and the test were handled, not merely that takeTest returned.
    ASSERT_EQ(step, 2);
    const AttemptRecord record = onlyRecordIn(folder);
    EXPECT_EQ(record.result, shown);
    EXPECT_EQ(record.pupil, QStringLiteral("Иван Петров"));
    EXPECT_EQ(record.testTitle, QStringLiteral("Три двойки"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/report.html")));
}

TEST(Results, ATestFileNamesItsFolderFromItsOwnPlace) {
    QTemporaryDir dir;
    struct Case {
        QString written; // as the file writes it; empty: no key
        QString folder;
    };
    // Relative names are resolved against the test file's folder: "клас 5б" gives тестове/клас 5б,
    // "../резултати" gives the folder beside тестове; an absolute path stays as it is; no key
    // gives an empty folder.
    const Case cases[] = {
        {QStringLiteral("клас 5б"), dir.filePath(QStringLiteral("тестове/клас 5б"))},
        {QStringLiteral("../резултати"), dir.filePath(QStringLiteral("резултати"))},
        {dir.filePath(QStringLiteral("другаде")), dir.filePath(QStringLiteral("другаде"))},
        {QString(), QString()},
    };
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("тестове"))));
    const QString path = dir.filePath(QStringLiteral("тестове/t.ziven"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        QFile file(path);
        // Truncate makes each case rewrite the file from scratch, so no key of an earlier case
        // remains.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString text = QStringLiteral("ziven_format = 1\n");
        if (!c.written.isEmpty()) text += QStringLiteral("results = '%1'\n").arg(c.written);
        text += QStringLiteral("[[pair]]\nleft = \"a\"\nright = \"б\"\n");
        file.write(text.toUtf8());
        file.close();
        const auto session = TestSession::open(path, {});
        ASSERT_TRUE(session.has_value());
        EXPECT_EQ((*session)->resultsFolder(), c.folder);
    }
}

TEST(Results, LeavingWithAnswersAndNoEvaluationLeavesAnUnfinishedRecord) {
    QTemporaryDir dir;
    ShownMainWindow main(fixtures::makeContent(3, 3));
    // The results folder is the existing temporary directory itself, so the record is written
    // straight into it.
    const ResultsFolder results(dir.path(), dir.filePath(QStringLiteral("local")));
    const std::unique_ptr<ReportRewriter> report = sessionReport(results);
    ResultsLink link(main.model(), results,
                     {QStringLiteral("Петър"), QStringLiteral("petar"), QStringLiteral("pc")},
                     main.window.get(), *report);
    // One pair is recorded and the window closed without "Оцени".
    clickRow(main.list(ShownList::Left), 0);
    clickRow(main.list(ShownList::Right), 0);
    press(main.button(MainButton::Record));
    main.window->close();
    const AttemptRecord record = onlyRecordIn(dir.path());
    EXPECT_FALSE(record.finished);
    EXPECT_EQ(record.answers.size(), 1);
    // The fixture's end counter shows closing ended the test once.
    EXPECT_EQ(main.test.end.calls, 1);
}

} // namespace
