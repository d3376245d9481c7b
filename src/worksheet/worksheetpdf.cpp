/*
 * Prints a Worksheet, either onto a given paged device or into a PDF held in memory.
 * printWorksheet loads the print font, lays the sheet out with WorksheetPages and paints it,
 * turning each failure into a Problem. worksheetPdf sets up an A4 QPdfWriter over a QBuffer and
 * reuses printWorksheet.
 */
#include "worksheet/worksheetpdf.h"

#include "worksheet/printfont.h"
#include "worksheet/worksheetpages.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>

namespace {

Problem paintingFailed() {
    return Problem{{},
                   QStringLiteral("Листът не може да се отпечата: устройството за печат "
                                  "отказа страниците."),
                   QStringLiteral("Проверете принтера или изберете печат във файл.")};
}

} // namespace

Printed printWorksheet(const Worksheet& sheet, QPagedPaintDevice& device) {
    const PrintFont font = loadPrintFont();
    if (!font) return font.error();
    WorksheetPages pages(sheet, *font, device);
    if (!pages.paint()) return paintingFailed();
    return {};
}

WorksheetPdf worksheetPdf(const Worksheet& sheet) {
    QByteArray bytes;
    {
        // The inner scope destroys the writer and the buffer before bytes is returned.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // QMarginsF takes left, top, right, bottom: 18 mm at each side, 16 mm at the top and 12 mm
        // at the bottom.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(18, 16, 18, 12), QPageLayout::Millimeter));
        writer.setTitle(sheet.title);
        writer.setCreator(QStringLiteral("ziven"));
        // On failure, the bytes written so far are dropped and only the Problem is returned.
        if (const Printed printed = printWorksheet(sheet, writer); !printed) return printed.error();
    }
    return bytes;
}
