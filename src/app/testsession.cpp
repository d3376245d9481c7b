#include "app/testsession.h"

#include "app/problemsbox.h"
#include "app/pupilnamestep.h"
#include "app/resultslink.h"
#include "app/runnabletest.h"
#include "appcore/commandline.h"
#include "appcore/roomsettings.h"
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
    session->m_markRule = test.markRule;
    session->m_resultsFolder = testResultsFolder(test, path);
    return session;
}

void useBulgarianQtTexts() {
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Bulgarian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

namespace {

// The settings' problems on the terminal and in a message box; the program
// then ends, for a computer room set up wrong would keep no results.
int badSettings(const QStringList& problems) {
    const QString text = problems.join(QStringLiteral("\n\n"));
    std::fprintf(stderr, "ziven: %s\n", qUtf8Printable(text));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Настройките"),
                    text + QStringLiteral("\n\nПрограмата не започва, докато настройките не са "
                                          "поправени. Кажете на учителя."),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("settingsMessage"));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
    return exitstatus::usage;
}

// The launcher's "Отвори тест…": every format the program reads, from the
// folder a test was last chosen in. Empty when the teacher cancels.
QString chooseTest(const RoomSettings& settings) {
    const QString start = settings.openFolder.isEmpty() || !QFileInfo(settings.openFolder).isDir()
                              ? QDir::homePath()
                              : settings.openFolder;
    const QString file = QFileDialog::getOpenFileName(
        nullptr, QStringLiteral("Отвори тест"), start,
        QStringLiteral("Тестове (*.ziven *.xlsx *.ods *.csv *.tsv *.tab *.txt *.xml *.gift);;"
                       "Всички файлове (*)"));
    if (!file.isEmpty()) {
        if (const auto kept = rememberOpenFolder(QFileInfo(file).absolutePath()); !kept)
            std::fprintf(stderr, "ziven: папката на теста не е запомнена: %s\n",
                         qUtf8Printable(kept.error()));
    }
    return file;
}

} // namespace

QString chooseTestFile() {
    // Settings that cannot be read only lose the remembered folder here.
    const auto settings = readRoomSettings();
    return chooseTest(settings ? *settings : RoomSettings{});
}

int takeTest(const CommandLine& line) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Ties the window to its launcher and icon on the desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.ziven.MatchingTest"));

    const auto settings = readRoomSettings();
    // Qt's own words in the file dialog and on the buttons of message boxes
    // in Bulgarian, like the rest of the program. The built-in test alone
    // reads no file, so it keeps them as they are.
    QString file = line.file;
    if (file.isEmpty() && !line.chooseFile && settings && settings->test)
        file = settings->test->value;
    if (line.chooseFile || !file.isEmpty() || !line.results.isEmpty() || !settings ||
        settings->results)
        useBulgarianQtTexts();
    if (!settings) return badSettings(settings.error());

    std::unique_ptr<TestSession> session;
    for (;;) {
        if (line.chooseFile) {
            file = chooseTest(*settings);
            if (file.isEmpty()) return exitstatus::ok;
        }
        if (file.isEmpty()) {
            session = std::make_unique<TestSession>();
            break;
        }
        auto opened = TestSession::open(file, line.question, line.list);
        if (opened) {
            session = std::move(*opened);
            break;
        }
        const QString name = QFileInfo(file).fileName();
        std::fprintf(stderr, "%s\n", qUtf8Printable(problemsText(opened.error(), name)));
        problemsBox(opened.error(), name)->exec();
        // From the dialog the teacher chooses again.
        if (!line.chooseFile) return exitstatus::badTest;
    }
    // Results are kept only where a folder is named; without one nothing is
    // read or written, not even the platform's paths.
    const QString results = chooseResults(line.results, session->resultsFolder(), *settings).folder;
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
                                             machineIdentity(*pupil), &session->window(), *report,
                                             session->markRule());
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
