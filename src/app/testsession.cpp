#include "app/testsession.h"

#include "app/problemsbox.h"
#include "app/pupilnamestep.h"
#include "app/resultslink.h"
#include "app/runnabletest.h"
#include "appcore/commandline.h"
#include "appcore/testcontent.h"
#include "appcore/testopening.h"
#include "testrun/testrun.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>

#include <cstdio>

TestSession::TestSession()
    : m_pictures(builtinPictureData()),
      m_model(std::make_unique<TestRun>(builtinContent(), m_pictures, m_fonts, m_programEnd)),
      m_window(std::make_unique<MainWindow>(*m_model)) {}

TestSession::TestSession(std::unique_ptr<TestContent> content, PictureContentData pictures)
    : m_ownContent(std::move(content)), m_pictures(std::move(pictures)),
      m_model(std::make_unique<TestRun>(*m_ownContent, m_pictures, m_fonts, m_programEnd)),
      m_window(std::make_unique<MainWindow>(*m_model)) {}

TestSession::~TestSession() = default;

Outcome<std::unique_ptr<TestSession>, QList<Problem>>
TestSession::open(const QString& path, const QString& question, const ListChoice& list) {
    ReadResult read = readTestAt(path, question, list);
    if (!read) return std::move(read).error();
    const TestFile& test = read->test;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    DecodedPictures pictures = decodePictures(test, room);
    if (!pictures) return std::move(pictures).error();
    RunnableTest runnable =
        toRunnable(toContentData(test, QFileInfo(path).completeBaseName()), *pictures, room);
    auto content = std::make_unique<TestContent>(runnable.content);
    std::unique_ptr<TestSession> session(
        new TestSession(std::move(content), std::move(runnable.pictures)));
    if (!test.resultsFolder.isEmpty())
        session->m_resultsFolder =
            QDir::cleanPath(QFileInfo(path).absoluteDir().absoluteFilePath(test.resultsFolder));
    return session;
}

void useBulgarianQtTexts() {
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Bulgarian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

QString chooseTestFile() {
    // Every format the program reads.
    return QFileDialog::getOpenFileName(
        nullptr, QStringLiteral("Отвори тест"), QDir::homePath(),
        QStringLiteral("Тестове (*.ziven *.xlsx *.ods *.csv *.tsv *.tab *.txt *.xml *.gift);;"
                       "Всички файлове (*)"));
}

int takeTest(const CommandLine& line) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Ties the window to its launcher and icon on the desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.ziven.MatchingTest"));

    if (line.action == CommandLine::Action::Refuse) {
        std::fprintf(stderr, "ziven: %s\n", qUtf8Printable(line.message));
        return exitstatus::usage;
    }
    // Qt's own words in the file dialog and on the buttons of message boxes
    // in Bulgarian, like the rest of the program. The built-in test alone
    // reads no file, so it keeps them as they are.
    if (line.chooseFile || !line.file.isEmpty() || !line.results.isEmpty()) useBulgarianQtTexts();
    QString file = line.file;
    if (line.chooseFile) {
        file = chooseTestFile(); // the launcher's "Отвори тест…"
        if (file.isEmpty()) return exitstatus::ok;
    }
    std::unique_ptr<TestSession> session;
    if (file.isEmpty()) {
        session = std::make_unique<TestSession>();
    } else {
        auto opened = TestSession::open(file, line.question, line.list);
        if (!opened) {
            const QString name = QFileInfo(file).fileName();
            std::fprintf(stderr, "%s\n", qUtf8Printable(problemsText(opened.error(), name)));
            problemsBox(opened.error(), name)->exec();
            return exitstatus::badTest;
        }
        session = std::move(*opened);
    }
    // Results are kept only where a folder is named; without one nothing is
    // read or written, not even the platform's paths.
    const QString results = line.results.isEmpty() ? session->resultsFolder()
                                                   : QDir::current().absoluteFilePath(line.results);
    // The report is rewritten off this thread; it outlives the link that
    // asks for it, and both go before the run.
    std::unique_ptr<ReportRewriter> report;
    std::unique_ptr<ResultsLink> link;
    if (!results.isEmpty()) {
        ResultsFolder folder(results, defaultPendingRoot());
        report = sessionReport(folder);
        prepareResults(folder, *report);
        const std::optional<QString> pupil = askPupilName(session->model().caption());
        if (!pupil) return exitstatus::ok;
        link = std::make_unique<ResultsLink>(session->model(), std::move(folder),
                                             machineIdentity(*pupil), &session->window(), *report);
    }
    session->window().show();
    const int status = QApplication::exec();
    // A report still being written is finished with no window left on the
    // screen: the pupil sees the program end at once.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QGuiApplication::sync();
    link.reset();
    report.reset();
    return status;
}
