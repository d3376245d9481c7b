/*
 * Carries out the commands that need no window and returns their exit status. runPrintingCommand
 * dispatches on the parsed action, and each command writes UTF-8 to standard output or error
 * through print. Unreadable or faulty tests give badTest, while settings and write failures give
 * usage. check and writeWorksheet read first, then create their own application object, choosing
 * the offscreen platform when none is set.
 */
#include "appcore/commands.h"

#include "appcore/commandline.h"
#include "appcore/roomsettings.h"
#include "appcore/testcontent.h"
#include "appcore/testexport.h"
#include "appcore/testopening.h"
#include "appcore/worksheetopening.h"
#include "content/testcontent.h"
#include "report/reportfolder.h"
#include "results/resultsfolder.h"
#include "testfiles/problems.h"
#include "worksheet/worksheetpdf.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {

// Writes the UTF-8 bytes and flushes at once, so lines sent to stdout and stderr appear in the
// order they were printed.
void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// Each problem is described with the file's name rather than its full path, one per line; the
// status is always badTest.
int printProblems(const QList<Problem>& problems, const QString& path) {
    const QString name = QFileInfo(path).fileName();
    for (const Problem& problem : problems)
        print(stdout, describe(problem, name) + u'\n');
    return exitstatus::badTest;
}

// Qt's own warnings (a picture decoder's complaint, a missing runtime folder)
// would only clutter what --check prints; its problems say it all.
void keepQtQuiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only critical and fatal messages still reach stderr; debug, info and warning messages are
    // dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        print(stderr, qFormatLogMessage(type, context, message) + u'\n');
}

int check(int argc, char* argv[], const CommandLine& line) {
    qInstallMessageHandler(keepQtQuiet);
    // The test is read before any application object exists, and a read failure ends the check
    // with its problems.
    const ReadResult read = readTestAt(line.file, line.question, line.list);
    if (!read) return printProblems(read.error(), line.file);
    // Drawing an SVG picture needs fonts, and fonts need a GUI application;
    // it draws off screen, so no display is needed.
    std::unique_ptr<QCoreApplication> app;
    if (hasPictures(read->test)) {
        // A platform the user set in QT_QPA_PLATFORM is kept; only an unset one becomes offscreen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const DecodedPictures pictures = decodePictures(read->test, checkScreen);
    // Picture problems end the check in the same way as read problems, with badTest.
    if (!pictures) return printProblems(pictures.error(), line.file);
    // What the reader noted (how it took the file, what it would have a
    // teacher look at) does not make the test wrong.
    QString text = summary(read->test, line.file) + u'\n';
    for (const QString& note : read->notes)
        text += QStringLiteral("  бележка: %1\n").arg(note);
    const QString fileName = QFileInfo(line.file).fileName();
    for (const Problem& remark : read->remarks)
        text += QStringLiteral("  бележка: %1\n").arg(describe(remark, fileName));
    // Faulty settings files fail the check with usage, after the summary and notes, since the
    // results folder could come from them.
    const auto settings = readRoomSettings();
    if (!settings) {
        print(stdout, text + settings.error().join(u'\n') + u'\n');
        return exitstatus::usage;
    }
    const ResultsChoice results =
        chooseResults(line.results, testResultsFolder(read->test, line.file), *settings);
    std::optional<QString> notWritable;
    // Writing is probed only when some source names a folder; otherwise notWritable stays empty
    // and resultsLine reports that no results are kept.
    if (results.source != ResultsChoice::Source::None) {
        const ResultsFolder folder(results.folder, {});
        if (const Outcome<void, QString> probed = folder.probeWrite(); !probed)
            notWritable = probed.error();
    }
    print(stdout, text + resultsLine(results, notWritable) + u'\n');
    return exitstatus::ok;
}

int exportTest(const CommandLine& line) {
    TestFile test;
    // Without a file, the built-in content is exported.
    if (line.file.isEmpty()) {
        test = toTestFile(builtinContentData());
    } else {
        const ReadResult read = readTestAt(line.file, line.question, line.list);
        if (!read) return printProblems(read.error(), line.file);
        const QFileInfo source(line.file);
        test = exportable(read->test, source.completeBaseName(), source.absolutePath());
    }
    // A failed write is reported on stderr with status usage; the test itself was read correctly.
    if (const auto written = writeExport(test, line.target, line.replace); !written) {
        print(stderr, QStringLiteral("ziven: тестът не е записан: %1.\n").arg(written.error()));
        return exitstatus::usage;
    }
    return exitstatus::ok;
}

// A PDF needs no screen, so the worksheet is always drawn off screen: no
// display, no waiting on one that does not answer, the same pages anywhere.
int writeWorksheet(int argc, char* argv[], const CommandLine& line) {
    qInstallMessageHandler(keepQtQuiet);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    // The application lives until the function returns, so it outlasts the reading, drawing and
    // writing below.
    const QGuiApplication app(argc, argv);
    const QString name = QFileInfo(line.file).fileName();
    // Reading and drawing problems both end with badTest; only a failed write gives usage.
    const auto refused = [&name](const QList<Problem>& problems) {
        for (const Problem& problem : problems)
            print(stderr, QStringLiteral("ziven: %1\n").arg(describe(problem, name)));
        return exitstatus::badTest;
    };
    const OpenedWorksheet sheet =
        openWorksheet(line.file, line.question, line.list, {line.shuffle});
    if (!sheet) return refused(sheet.error());
    const WorksheetPdf pdf = worksheetPdf(*sheet);
    if (!pdf) return refused({pdf.error()});
    const QFileInfo target(line.worksheet);
    // The PDF is written whole into the target's folder under its file name.
    if (const Written written =
            writeWhole(OpenFolder(target.absolutePath()), target.fileName(), *pdf);
        !written) {
        print(stderr, QStringLiteral("ziven: %1 не може да се запише: %2\n")
                          .arg(line.worksheet, written.error().words()));
        return exitstatus::usage;
    }
    return exitstatus::ok;
}

int report(const QString& folder, const QStringList& pupils) {
    // A missing path, or one that is not a folder, is refused before any report is written.
    if (!QFileInfo(folder).isDir()) {
        print(stderr, QStringLiteral("ziven: няма папка „%1“; посочете папката с резултатите.\n")
                          .arg(folder));
        return exitstatus::usage;
    }
    const ReportWritten written = writeReport(folder);
    if (!written) {
        print(stderr, QStringLiteral("ziven: отчетът не е записан: %1\n").arg(written.error()));
        return exitstatus::usage;
    }
    print(stdout,
          QStringLiteral("%1: %2\n")
              .arg(QDir(folder).filePath(QLatin1String(reportFileName)), countsText(*written)));
    // Pupil pages are written only after the class report succeeds, and the path of each page is
    // printed.
    if (pupils.isEmpty()) return exitstatus::ok;
    const PupilPagesWritten pages = writePupilPages(folder, pupils);
    if (!pages) {
        print(
            stderr,
            QStringLiteral("ziven: страницата на ученика не е записана: %1\n").arg(pages.error()));
        return exitstatus::usage;
    }
    for (const QString& page : *pages)
        print(stdout, QDir(folder).filePath(page) + u'\n');
    return exitstatus::ok;
}

} // namespace

// Commands handled here return their own status. The print dialog, a refusal and taking a test
// fall out of the switch, print the line's message to stderr and return usage.
int runPrintingCommand(int argc, char* argv[], const CommandLine& line) {
    switch (line.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        print(stdout, line.message);
        return exitstatus::ok;
    case CommandLine::Action::Check:
        return check(argc, argv, line);
    case CommandLine::Action::Export:
        return exportTest(line);
    case CommandLine::Action::Report:
        return report(line.file, line.pupils);
    case CommandLine::Action::Worksheet:
        return writeWorksheet(argc, argv, line);
    case CommandLine::Action::PrintDialog:
    case CommandLine::Action::Refuse:
    case CommandLine::Action::TakeTest:
        break;
    }
    print(stderr, QStringLiteral("ziven: %1\n").arg(line.message));
    return exitstatus::usage;
}
