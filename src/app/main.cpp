/*
 * Parses the command line before any window exists. Commands that need no display go to
 * runPrintingCommand. Taking a test or printing through a dialog first checks for a desktop, then
 * creates the QApplication under a DesktopGuard.
 */
#include "app/desktop.h"
#include "app/testsession.h"
#include "app/worksheetprinting.h"
#include "appcore/commandline.h"
#include "appcore/commands.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("ziven"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZIVEN_VERSION));
    // Decided before any window: checking, exporting, the help and a wrong
    // command line need no display.
    const CommandLine line = parseCommandLine(argumentsOf(argc, argv));
    // These are the only two actions that need a window.
    const bool windowed = line.action == CommandLine::Action::TakeTest ||
                          line.action == CommandLine::Action::PrintDialog;
    if (!windowed) return runPrintingCommand(argc, argv, line);
    if (!canReachDesktop()) return noDesktop();

    // The guard covers just the QApplication constructor, where the platform plugin is loaded, and
    // is released straight after.
    DesktopGuard guard;
    QApplication app(argc, argv);
    guard.release();
    if (line.action == CommandLine::Action::PrintDialog) return printThroughDialog(line);
    return takeTest(line);
}
