/*
 * Lays worksheets out on A4 pages through WorksheetPages and checks the placements it reports.
 * Each block must sit inside the body rectangle, and key parts may appear only after the pupil's
 * pages. Phrases and key rows must keep unbroken index order, and blocks in one column must never
 * overlap. A short test and a long one show the switch between two columns and one, and painting
 * must then succeed.
 */
#include "worksheet/printfont.h"
#include "worksheet/worksheetcontent.h"
#include "worksheet/worksheetpages.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <map>

namespace {

using Part = WorksheetPages::Part;

// 200 pairs whose phrases run from a word to several lines, every fifth
// with a picture: rows of many heights meet the page ends at many places.
TestFile longTest(int pairs, int longestWords) {
    TestFile test;
    test.title = QStringLiteral("Дълъг тест");
    for (int k = 0; k < pairs; ++k) {
        // k % longestWords gives each phrase 0 to longestWords − 1 extra words; with 80, phrases
        // wrap over several lines.
        const QString words = QStringLiteral(" дума").repeated(k % longestWords);
        test.pairs.append(TestPair{{QStringLiteral("въпрос %1%2").arg(k).arg(words), {}},
                                   {QStringLiteral("отговор %1%2").arg(k).arg(words), {}},
                                   {},
                                   {}});
    }
    return test;
}

// Members are built in declaration order, so the byte array exists before the buffer over it, and
// the buffer exists before the PDF writer that writes into it.
struct Laid {
    QByteArray bytes;
    QBuffer buffer{&bytes};
    QPdfWriter writer{&buffer};
    std::unique_ptr<WorksheetPages> pages;

    explicit Laid(const Worksheet& sheet) {
        // The buffer is opened and the A4 layout with millimetre margins is set before
        // WorksheetPages is made from the writer.
        buffer.open(QIODevice::WriteOnly);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(18, 16, 18, 12), QPageLayout::Millimeter));
        pages = std::make_unique<WorksheetPages>(sheet, *loadPrintFont(), writer);
    }
};

QList<QImage> everyFifthPictured(int pairs) {
    QList<QImage> pictures(pairs);
    const QImage picture(300, 200, QImage::Format_RGB32);
    // Pairs 0, 5, 10 and so on share one 300×200 image.
    for (int k = 0; k < pairs; k += 5)
        pictures[k] = picture;
    return pictures;
}

TEST(WorksheetPages, NoBlockCrossesAPageEndAndTheListsKeepTheirOrder) {
    ASSERT_TRUE(loadPrintFont());
    const struct {
        const char* name;
        int pairs;
        int longestWords;
        bool twoColumns;
    } cases[] = {{"200 short pairs", 200, 6, true}, {"60 long pairs", 60, 80, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MadeWorksheet sheet =
            makeWorksheet(longTest(c.pairs, c.longestWords), everyFifthPictured(c.pairs), {});
        ASSERT_TRUE(sheet);
        Laid laid(*sheet);
        const WorksheetPages& pages = *laid.pages;
        EXPECT_EQ(pages.twoColumns(), c.twoColumns);
        EXPECT_GT(pages.sheetPageCount(), 1);
        EXPECT_GE(pages.keyPageCount(), 1);

        const QRectF body = pages.bodyRect();
        std::map<Part, int> next;
        std::map<std::pair<int, qreal>, qreal> columnBottom; // (page, left edge) → lowest bottom
        for (const WorksheetPages::Placement& placed : pages.placements()) {
            // Inside the body of its page, nothing cut off at its foot.
            EXPECT_TRUE(body.contains(placed.rect))
                << int(placed.part) << " " << placed.index << " on page " << placed.page;
            const bool key = placed.part == Part::KeyHeader || placed.part == Part::KeyRow ||
                             placed.part == Part::KeyNote;
            // A part lies on a page at or past sheetPageCount exactly when it belongs to the key.
            EXPECT_EQ(placed.page >= pages.sheetPageCount(), key);
            if (placed.part == Part::LeftPhrase || placed.part == Part::RightPhrase ||
                placed.part == Part::KeyRow) {
                // Each of these parts must be placed with indices 0, 1, 2… in turn, so the lists
                // keep their order across page ends.
                EXPECT_EQ(placed.index, next[placed.part]++);
            }
            // One under the other in its column: no two overlap.
            qreal& bottom = columnBottom[{placed.page, placed.rect.left()}];
            EXPECT_GE(placed.rect.top() + 0.01, bottom);
            bottom = placed.rect.bottom();
        }
        EXPECT_EQ(next[Part::LeftPhrase], c.pairs);
        EXPECT_EQ(next[Part::RightPhrase], c.pairs);
        // Painting must also succeed once the layout checks pass.
        EXPECT_TRUE(laid.pages->paint());
    }
}

} // namespace
