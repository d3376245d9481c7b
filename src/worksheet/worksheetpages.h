#pragma once

#include "worksheet/worksheetcontent.h"

#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class QPagedPaintDevice;

// A worksheet laid out on the pages of a printer or a PDF: the pupil's sheet
// first, then the answer key from a page of its own, every page numbered.
// Nothing is cut: long phrases wrap, and a block never breaks across pages,
// so a phrase stays with its number, its picture and its box.
class WorksheetPages {
public:
    enum class Part { Header, LeftPhrase, RightPhrase, KeyHeader, KeyRow, KeyNote };
    struct Placement {
        Part part = Part::Header;
        int index = 0; // a phrase's place in its list, a key row's number from 0
        int page = 0;  // from 0, over the sheet and the key together
        QRectF rect;   // in device units, within bodyRect()
    };

    // Lays the sheet out in the font `family` for the pages `device` has.
    WorksheetPages(const Worksheet& sheet, const QString& family, QPagedPaintDevice& device);
    ~WorksheetPages();
    WorksheetPages(const WorksheetPages&) = delete;
    WorksheetPages& operator=(const WorksheetPages&) = delete;

    int sheetPageCount() const;
    int keyPageCount() const;
    // The left and right lists side by side, rather than one after the other.
    bool twoColumns() const;
    // The part of each page that blocks go into; the page number goes below.
    QRectF bodyRect() const;
    const std::vector<Placement>& placements() const;

    // Paints every page on the device; false when it cannot be painted on.
    bool paint();

private:
    struct Layout;
    std::unique_ptr<Layout> m_layout;
};
