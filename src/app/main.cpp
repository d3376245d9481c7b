#include "app/desktop.h"
#include "app/testsession.h"
#include "appcore/commandline.h"
#include "appcore/commands.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("ziven"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZIVEN_VERSION));
    // Decided before any window: checking, exporting, the help and a wrong
    // command line need no display.
    const CommandLine line = parseCommandLine(argumentsOf(argc, argv));
    if (line.action != CommandLine::Action::TakeTest) return runPrintingCommand(argc, argv, line);
    if (!canReachDesktop()) return noDesktop();

    DesktopGuard guard;
    QApplication app(argc, argv);
    guard.release();
    return takeTest(line);
}
