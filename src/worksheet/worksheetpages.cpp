/*
 * Lays a Worksheet out on the pages of a paged device and paints it, with a footer on each page.
 * The constructor runs Layout::layOut once. BlockMaker makes the blocks of each part, and flow
 * stacks them down the body, recording a Placement for each and starting the next page when a
 * block does not fit. placed and placements grow in step, so index k in one names the block of the
 * other, which paint relies on. paint walks the pages in order and draws each page's blocks, then
 * its footer.
 */
#include "worksheet/worksheetpages.h"

#include "worksheet/pageblocks.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

// Sizes in points.
constexpr qreal columnGap = 18;
constexpr qreal sectionGap = 12;
// The strip kept free at the foot of each page; the footer text begins 8 points below the body
// within it.
constexpr qreal footerHeight = 22;
// A phrase taller than this many lines of a half-width column reads badly
// there; the lists then go one after the other at full width.
constexpr int mostLinesInColumn = 5;

// A place in the flow: page counts from 0 over sheet and key together, and y is measured in device
// units from the body's top.
struct Cursor {
    int page = 0;
    qreal y = 0;
};

} // namespace

struct WorksheetPages::Layout {
    Layout(const QString& family, QPagedPaintDevice& device)
        : device(device), blocks(family, device) {}

    QPagedPaintDevice& device;
    BlockMaker blocks;
    QRectF body;
    bool twoColumns = false;
    int sheetPages = 0;
    int keyPages = 0;
    QString footerNote; // the variant, on every page
    std::vector<Block> placed;
    std::vector<Placement> placements;

    // Places `list` one under another from `at`, in a column at `x` of
    // `width`; a block that does not fit the rest of a page starts the next.
    Cursor flow(std::vector<Block>&& list, qreal x, Cursor at) {
        for (Block& block : list) {
            // The at.y > 0 check sends a block that is taller than the whole body to the top of a
            // page, where it overruns; without it, such a block would never be placed.
            if (at.y > 0 && at.y + block.height > body.height()) {
                ++at.page;
                at.y = 0;
            }
            // The rect is in page coordinates, offset by the body's top-left and the column's x.
            placements.push_back(
                Placement{block.part, block.index, at.page,
                          QRectF(body.left() + x, body.top() + at.y, block.width, block.height)});
            at.y += block.height;
            // Moved only after its Placement is pushed, so both vectors keep the same index.
            placed.push_back(std::move(block));
        }
        return at;
    }

    // The cursor further along the flow: the later page first, then the greater y. After two
    // columns, the next section starts below the longer one.
    static Cursor later(Cursor a, Cursor b) {
        if (a.page != b.page) return a.page > b.page ? a : b;
        return a.y > b.y ? a : b;
    }

    void layOut(const Worksheet& sheet) {
        const qreal unit = blocks.unit();
        // The body is the whole device area less the footer strip, converted from points with
        // unit().
        body = QRectF(0, 0, device.width(), device.height() - footerHeight * unit);
        const qreal width = body.width();
        if (sheet.variant) footerNote = QStringLiteral("Вариант %1").arg(*sheet.variant);

        Cursor at = flow(blocks.sheetHeader(sheet, width), 0, {});
        at.y += sectionGap * unit;
        // Each column takes half of what is left after the gap: a 500-unit body and a 20-unit gap
        // give two 240-unit columns.
        const qreal half = (width - columnGap * unit) / 2;
        twoColumns = blocks.mostLines(sheet, half) <= mostLinesInColumn;
        if (twoColumns) {
            // Both columns start from the same cursor, and each may run onto later pages on its
            // own.
            const Cursor leftEnd = flow(blocks.leftPhrases(sheet, half), 0, at);
            const Cursor rightEnd =
                flow(blocks.rightPhrases(sheet, half), half + columnGap * unit, at);
            at = later(leftEnd, rightEnd);
        } else {
            at = flow(blocks.leftPhrases(sheet, width), 0, at);
            at.y += sectionGap * unit;
            at = flow(blocks.rightPhrases(sheet, width), 0, at);
        }
        // The key always begins on a fresh page, even when the sheet's last page has room left.
        sheetPages = at.page + 1;

        at = flow(blocks.keyHeader(sheet, width), 0, Cursor{sheetPages, 0});
        at = flow(blocks.keyRows(sheet, width), 0, at);
        at.y += sectionGap * unit;
        at = flow(blocks.keyNotes(sheet, width), 0, at);
        keyPages = at.page + 1 - sheetPages;
    }

    QString footer(int page) const {
        // Key pages are numbered from 1 within the key: with 3 sheet pages, page index 4 is key
        // page 2 of keyPages.
        const bool key = page >= sheetPages;
        const QString number =
            key ? QStringLiteral("Ключ · %1 / %2").arg(page - sheetPages + 1).arg(keyPages)
                : QStringLiteral("%1 / %2").arg(page + 1).arg(sheetPages);
        return footerNote.isEmpty() ? number : footerNote + QStringLiteral(" · ") + number;
    }
};

WorksheetPages::WorksheetPages(const Worksheet& sheet, const QString& family,
                               QPagedPaintDevice& device)
    : m_layout(std::make_unique<Layout>(family, device)) {
    // Layout runs in the constructor, so the page counts and placements are ready before paint is
    // called.
    m_layout->layOut(sheet);
}

WorksheetPages::~WorksheetPages() = default;

int WorksheetPages::sheetPageCount() const {
    return m_layout->sheetPages;
}

int WorksheetPages::keyPageCount() const {
    return m_layout->keyPages;
}

bool WorksheetPages::twoColumns() const {
    return m_layout->twoColumns;
}

QRectF WorksheetPages::bodyRect() const {
    return m_layout->body;
}

const std::vector<WorksheetPages::Placement>& WorksheetPages::placements() const {
    return m_layout->placements;
}

bool WorksheetPages::paint() {
    Layout& layout = *m_layout;
    // Page by page; on a page the left column comes before the right one,
    // so the text reads in order when copied out of the PDF.
    std::vector<std::size_t> order(layout.placements.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    // A stable sort by page keeps each page's blocks in flow order. In two columns, flow records
    // every left block before any right one, so left text comes first on each page.
    std::stable_sort(order.begin(), order.end(), [&layout](std::size_t a, std::size_t b) {
        return layout.placements[a].page < layout.placements[b].page;
    });

    QPainter painter;
    // Nothing is drawn when the device refuses a painter.
    if (!painter.begin(&layout.device)) return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int pages = layout.sheetPages + layout.keyPages;
    std::size_t next = 0;
    for (int page = 0; page < pages; ++page) {
        // The first page is open once begin succeeds, so newPage is called only before each later
        // page.
        if (page > 0 && !layout.device.newPage()) return false;
        // order is sorted by page, so next passes through it once over the whole loop; a page with
        // no blocks still gets its footer.
        for (; next < order.size() && layout.placements[order[next]].page == page; ++next) {
            const std::size_t k = order[next];
            layout.blocks.paint(painter, layout.placed[k], layout.placements[k].rect.topLeft());
        }
        const qreal unit = layout.blocks.unit();
        // Starts 8 points below the body and fills the rest of the footer strip.
        const QRectF footer(layout.body.left(), layout.body.bottom() + 8 * unit,
                            layout.body.width(), (footerHeight - 8) * unit);
        layout.blocks.paintFooter(painter, footer, layout.footer(page));
    }
    return painter.end();
}
