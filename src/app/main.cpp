#include "app/testsession.h"
#include "appcore/commandline.h"
#include "appcore/commands.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("ziven"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZIVEN_VERSION));
    // Checking, exporting and the help need no display.
    if (printsOnly(argc, argv)) return runPrintingCommand(argc, argv);

    QApplication app(argc, argv);
    return takeTest(parseCommandLine(QCoreApplication::arguments()));
}
