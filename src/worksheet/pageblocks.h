#pragma once

#include "worksheet/worksheetcontent.h"
#include "worksheet/worksheetpages.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextLayout;

// One thing drawn in a block, placed from the block's top-left corner.
struct BlockPiece {
    enum class Kind { Text, Box, Picture, Rule };
    Kind kind = Kind::Text;
    QPointF at;
    std::shared_ptr<QTextLayout> text; // Text: lines firstLine … firstLine + lines − 1 of it
    int firstLine = 0;
    int lines = 0;
    QRectF rect; // Box, Picture; a Rule runs along its top edge
    QImage image;
};

// What goes on a page as one piece: never split across pages.
struct Block {
    WorksheetPages::Part part = WorksheetPages::Part::Header;
    int index = 0;
    qreal width = 0; // in device units, as is everything here
    qreal height = 0;
    std::vector<BlockPiece> pieces;
};

// Makes the blocks of a worksheet's parts for one paint device, with its
// text wrapped to the widths asked for, and paints them.
class BlockMaker {
public:
    BlockMaker(const QString& family, const QPaintDevice& device);

    // Device units in a point.
    qreal unit() const { return m_unit; }

    // The most lines a phrase of either list takes in a column of `width`.
    int mostLines(const Worksheet& sheet, qreal width);

    std::vector<Block> sheetHeader(const Worksheet& sheet, qreal width);
    std::vector<Block> leftPhrases(const Worksheet& sheet, qreal width);
    std::vector<Block> rightPhrases(const Worksheet& sheet, qreal width);
    std::vector<Block> keyHeader(const Worksheet& sheet, qreal width);
    std::vector<Block> keyRows(const Worksheet& sheet, qreal width);
    // What lies beyond the letters: spare letters, explanations, scoring.
    std::vector<Block> keyNotes(const Worksheet& sheet, qreal width);

    void paint(QPainter& painter, const Block& block, QPointF at) const;
    void paintFooter(QPainter& painter, const QRectF& rect, const QString& text) const;

private:
    struct Wrapped {
        std::shared_ptr<QTextLayout> layout;
        qreal height = 0;
    };
    Wrapped wrap(const QString& text, const QFont& font, qreal width) const;
    qreal advance(const QString& text, const QFont& font) const;
    // A paragraph as blocks of one line each, so that it may run onto the next page.
    void appendLines(std::vector<Block>& blocks, WorksheetPages::Part part, const QString& text,
                     const QFont& font, qreal width, qreal spaceAfter) const;
    qreal labelWidth(const QStringList& labels) const;
    QImage printedPicture(const QImage& picture);

    const QPaintDevice& m_device;
    qreal m_unit = 1;
    QFont m_body;
    QFont m_bold;
    QFont m_title;
    QFont m_small;
    QHash<qint64, QImage> m_pictures; // by the source picture's cache key
};
