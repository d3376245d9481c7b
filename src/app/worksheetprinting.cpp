/*
 * Prints a test's worksheet through the system print dialog. It chooses the file if none was
 * given, opens the worksheet, and shows any problems both on the terminal and in a box. After the
 * dialog is accepted, printing to a PDF file goes through worksheetPdf and writeWhole; anything
 * else is painted onto the printer. Cancelling the file choice or the print dialog ends with the
 * ok status. An unreadable test ends with badTest, and a failed print or write ends with usage.
 */
#include "app/worksheetprinting.h"

#include "app/problemsbox.h"
#include "app/testsession.h"
#include "appcore/commandline.h"
#include "appcore/problemstext.h"
#include "appcore/worksheetopening.h"
#include "results/wholefile.h"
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
    // The Bulgarian Qt texts are installed before the file and print dialogs appear.
    useBulgarianQtTexts();
    const QString file = line.file.isEmpty() ? chooseTestFile() : line.file;
    if (file.isEmpty()) return exitstatus::ok;
    const QString name = QFileInfo(file).fileName();
    // The shuffle choice from the command line is the only worksheet option passed.
    const OpenedWorksheet sheet = openWorksheet(file, line.question, line.list, {line.shuffle});
    if (!sheet) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(problemsText(sheet.error(), name)));
        problemsBox(sheet.error(), name)->exec();
        return exitstatus::badTest;
    }

    // A high-resolution A4 printer. The document name the dialog and the print queue show is the
    // worksheet's title.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(sheet->title);
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("Печат на тест"));
    if (dialog.exec() != QDialog::Accepted) return exitstatus::ok;
    // Each failure after the dialog goes both to the terminal and to a warning box, and ends with
    // the usage status.
    const auto failed = [](const QString& text) {
        std::fprintf(stderr, "ziven: %s\n", qUtf8Printable(text));
        QMessageBox::warning(nullptr, QStringLiteral("Печат на тест"), text);
        return exitstatus::usage;
    };
    // "Print to File" would leave a cut PDF on a full disk: a file is made
    // as --worksheet makes it, whole or not at all.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const WorksheetPdf pdf = worksheetPdf(*sheet);
        if (!pdf) return failed(describe(pdf.error(), {}));
        // The target is split into its absolute folder and its file name, which is what writeWhole
        // takes.
        const QFileInfo target(printer.outputFileName());
        if (const Written written =
                writeWhole(OpenFolder(target.absolutePath()), target.fileName(), *pdf);
            !written)
            return failed(QStringLiteral("%1 не може да се запише: %2")
                              .arg(target.filePath(), written.error().words()));
        return exitstatus::ok;
    }
    // Paints the worksheet through whichever printer the dialog set up.
    if (const Printed printed = printWorksheet(*sheet, printer); !printed)
        return failed(describe(printed.error(), {}));
    return exitstatus::ok;
}
