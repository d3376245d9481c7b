#include "app/testsession.h"
#include "app/worksheetprinting.h"
#include "appcore/commandline.h"
#include "appcore/commands.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("ziven"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZIVEN_VERSION));
    // Checking, exporting and the help need no display.
    if (printsOnly(argc, argv)) return runPrintingCommand(argc, argv);

    QApplication app(argc, argv);
    const CommandLine line = parseCommandLine(QCoreApplication::arguments());
    if (line.action == CommandLine::Action::PrintDialog) return printThroughDialog(line);
    return takeTest(line);
}
