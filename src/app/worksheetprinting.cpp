#include "app/worksheetprinting.h"

#include "app/problemsbox.h"
#include "app/testsession.h"
#include "appcore/commandline.h"
#include "appcore/problemstext.h"
#include "appcore/worksheetopening.h"
#include "testfiles/problems.h"
#include "worksheet/worksheetpdf.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdio>

int printThroughDialog(const CommandLine& line) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.ziven.MatchingTest"));
    if (line.action == CommandLine::Action::Refuse) {
        std::fprintf(stderr, "ziven: %s\n", qUtf8Printable(line.message));
        return exitstatus::usage;
    }
    useBulgarianQtTexts();
    const QString file = line.file.isEmpty() ? chooseTestFile() : line.file;
    if (file.isEmpty()) return exitstatus::ok;
    const QString name = QFileInfo(file).fileName();
    const OpenedWorksheet sheet = openWorksheet(file, line.question, line.list, {line.shuffle});
    if (!sheet) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(problemsText(sheet.error(), name)));
        problemsBox(sheet.error(), name)->exec();
        return exitstatus::badTest;
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(sheet->title);
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("Печат на тест"));
    if (dialog.exec() != QDialog::Accepted) return exitstatus::ok;
    if (const Printed printed = printWorksheet(*sheet, printer); !printed) {
        const QString text = describe(printed.error(), {});
        std::fprintf(stderr, "ziven: %s\n", qUtf8Printable(text));
        QMessageBox::warning(nullptr, QStringLiteral("Печат на тест"), text);
        return exitstatus::usage;
    }
    return exitstatus::ok;
}
