/*
 * Turns a worksheet into blocks that are placed one under another on pages, and paints them. Each
 * builder measures text with QTextLayout on the target paint device and returns blocks whose
 * height already includes the space after them. A block holds pieces placed from its top left:
 * text lines, answer boxes, writing rules and pictures. Sizes in points become device units
 * through m_unit, the device's dots per point, so the same code lays out for any device. paint()
 * later draws a block's pieces at the spot the page gives it.
 */
#include "worksheet/pageblocks.h"

#include "core/marks.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

using Part = WorksheetPages::Part;

// Sizes in points.
constexpr qreal bodySize = 10.5;
constexpr qreal titleSize = 16;
constexpr qreal smallSize = 8.5;
// Side of the box drawn at the right end of each left-list row.
constexpr qreal boxSide = 14;
constexpr qreal pictureSide = 40; // small: the pupil recognises it, the list stays short
constexpr qreal pictureGap = 6;
constexpr qreal labelGap = 4;
constexpr qreal rowGap = 4;
// Space kept between key columns; half of it comes off each cell's wrap width.
constexpr qreal keyCellGap = 16;
// Upper limit on key columns, however narrow the cells are.
constexpr int mostKeyColumns = 6;
// Pictures are printed sharp at this many dots an inch, and no sharper:
// a photo of a test would otherwise fill the PDF.
constexpr qreal pictureDpi = 300;

QFont makeFont(const QString& family, qreal points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Measured as drawn at any resolution: no hinting to a screen's pixels.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString percentText(double percent) {
    QString text = QString::number(percent, 'f', 1);
    if (text.endsWith(QLatin1String(".0"))) text.chop(2);
    return text.replace(u'.', u',');
}

// Line ends in a phrase would be drawn as boxes; the text layout breaks at
// the Unicode line separator instead.
QString withLineSeparators(QString text) {
    // CR LF is folded first so the pair becomes one break, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(u'\n', QChar::LineSeparator);
}

// Draws lines firstLine through firstLine + lines − 1 of a shared layout, so several blocks can
// each draw their own lines of one paragraph.
BlockPiece textPiece(QPointF at, std::shared_ptr<QTextLayout> text, int firstLine, int lines) {
    BlockPiece piece;
    piece.kind = BlockPiece::Kind::Text;
    piece.at = at;
    piece.text = std::move(text);
    piece.firstLine = firstLine;
    piece.lines = lines;
    return piece;
}

// Boxes and rules need only a rectangle; pictures also carry the image to draw.
BlockPiece shapePiece(BlockPiece::Kind kind, QRectF rect, QImage image = {}) {
    BlockPiece piece;
    piece.kind = kind;
    piece.rect = rect;
    piece.image = std::move(image);
    return piece;
}

} // namespace

// Example: at 600 logical dpi m_unit is 600 / 72 ≈ 8.33, so a 14-point box is about 117 device
// units wide.
BlockMaker::BlockMaker(const QString& family, const QPaintDevice& device)
    : m_device(device), m_unit(device.logicalDpiY() / 72.0),
      m_body(makeFont(family, bodySize, false)), m_bold(makeFont(family, bodySize, true)),
      m_title(makeFont(family, titleSize, true)), m_small(makeFont(family, smallSize, false)) {}

// Lays the text out in lines stacked from the top and returns the layout together with its total
// height. The shared_ptr keeps the layout alive for the pieces that draw it later.
BlockMaker::Wrapped BlockMaker::wrap(const QString& text, const QFont& font, qreal width) const {
    auto layout = std::make_shared<QTextLayout>(withLineSeparators(text), font, &m_device);
    QTextOption option;
    // A word longer than the line is broken, never cut off.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Design metrics keep glyph widths unrounded to device pixels, so lines break the same at any
    // resolution.
    option.setUseDesignMetrics(true);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    qreal height = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // A width of zero or less is raised to one point, so every line still has some room.
        line.setLineWidth(std::max<qreal>(width, m_unit));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout->endLayout();
    return {std::move(layout), height};
}

qreal BlockMaker::advance(const QString& text, const QFont& font) const {
    return QFontMetricsF(font, &m_device).horizontalAdvance(text);
}

// Gives each line of a wrapped paragraph its own block, so a page can break between any two lines.
// The paragraph's space after goes on its last line, and each block's index is its place in the
// list.
void BlockMaker::appendLines(std::vector<Block>& blocks, Part part, const QString& text,
                             const QFont& font, qreal width, qreal spaceAfter) const {
    const Wrapped wrapped = wrap(text, font, width);
    const int lines = wrapped.layout->lineCount();
    for (int k = 0; k < lines; ++k) {
        Block block{part, static_cast<int>(blocks.size()), width, 0, {}};
        block.height = wrapped.layout->lineAt(k).height();
        if (k == lines - 1) block.height += spaceAfter * m_unit;
        block.pieces.push_back(textPiece({}, wrapped.layout, k, 1));
        blocks.push_back(std::move(block));
    }
}

// Every row of a list uses this one gutter, the widest bold label plus a gap, so the phrase texts
// line up.
qreal BlockMaker::labelWidth(const QStringList& labels) const {
    qreal widest = 0;
    for (const QString& label : labels)
        widest = std::max(widest, advance(label, m_bold));
    return widest + labelGap * m_unit;
}

// Results are cached by QImage::cacheKey, so each picture is scaled once. 40 points at 300 dpi is
// 40 × 300 / 72 ≈ 166.7, rounded to 167 pixels. A 1000×500 photo is scaled down to 167 pixels
// wide, keeping its proportions; smaller pictures are kept as they are.
QImage BlockMaker::printedPicture(const QImage& picture) {
    auto found = m_pictures.constFind(picture.cacheKey());
    if (found != m_pictures.cend()) return *found;
    const int most = static_cast<int>(std::lround(pictureSide * pictureDpi / 72));
    QImage printed = picture;
    if (picture.width() > most || picture.height() > most)
        printed = picture.scaled(most, most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_pictures.insert(picture.cacheKey(), printed);
    return printed;
}

// Both phrase builders push the phrase text last, so pieces.back().lines is that text's line
// count. This gives 0 when both lists are empty.
int BlockMaker::mostLines(const Worksheet& sheet, qreal width) {
    int most = 0;
    for (const Block& block : leftPhrases(sheet, width))
        most = std::max(most, block.pieces.back().lines);
    for (const Block& block : rightPhrases(sheet, width))
        most = std::max(most, block.pieces.back().lines);
    return most;
}

std::vector<Block> BlockMaker::sheetHeader(const Worksheet& sheet, qreal width) {
    std::vector<Block> blocks;
    appendLines(blocks, Part::Header, sheet.title, m_title, width, 8);
    if (sheet.variant)
        appendLines(blocks, Part::Header, QStringLiteral("Вариант %1").arg(*sheet.variant), m_bold,
                    width, 6);

    // Name, class and date, each with a line to write on.
    Block fields{Part::Header, static_cast<int>(blocks.size()), width, 0, {}};
    const struct {
        const char16_t* label;
        qreal from, to; // shares of the width
    } spaces[] = {{u"Име и фамилия:", 0, 0.56}, {u"Клас:", 0.6, 0.76}, {u"Дата:", 0.8, 1}};
    // One body line's height, taken from a sample letter, sets where the writing rules sit: just
    // under the labels' line.
    const Wrapped sample = wrap(QStringLiteral("Ж"), m_body, width);
    for (const auto& space : spaces) {
        const QString label = QString::fromUtf16(space.label);
        const Wrapped text = wrap(label, m_body, width);
        fields.pieces.push_back(textPiece({space.from * width, 0}, text.layout, 0, 1));
        // Each rule starts past its label and a gap and ends at its share of the width. With width
        // 500, "Клас:" starts at 300 and its rule ends at 380.
        const qreal start = space.from * width + advance(label, m_body) + labelGap * m_unit;
        fields.pieces.push_back(shapePiece(
            BlockPiece::Kind::Rule, QRectF(start, sample.height, space.to * width - start, 0)));
    }
    fields.height = sample.height + 14 * m_unit;
    blocks.push_back(std::move(fields));

    // Instructions are split at LF; each paragraph is trimmed, and blank ones are skipped.
    for (const QString& paragraph : sheet.instructions.split(u'\n')) {
        if (paragraph.trimmed().isEmpty()) continue;
        appendLines(blocks, Part::Header, paragraph.trimmed(), m_body, width, 2);
    }
    appendLines(blocks, Part::Header, boxInstruction(), m_bold, width, 0);
    return blocks;
}

std::vector<Block> BlockMaker::leftPhrases(const Worksheet& sheet, qreal width) {
    QStringList labels;
    bool pictures = false;
    for (const NumberedPhrase& phrase : sheet.left) {
        labels.append(QString::number(phrase.number) + u'.');
        // Picture room is kept in every row once any phrase has a picture, so all the texts wrap
        // to the same width.
        pictures = pictures || !phrase.picture.isNull();
    }
    const qreal gutter = labelWidth(labels);
    const qreal box = boxSide * m_unit;
    const qreal pictureRoom = pictures ? (pictureSide + pictureGap) * m_unit : 0;
    // The text's width is what remains after the number gutter, the optional picture column, the
    // box and a gap before it.
    const qreal textWidth = width - gutter - pictureRoom - box - pictureGap * m_unit;

    std::vector<Block> blocks;
    blocks.reserve(static_cast<std::size_t>(sheet.left.size()));
    for (qsizetype k = 0; k < sheet.left.size(); ++k) {
        const NumberedPhrase& phrase = sheet.left[k];
        Block block{Part::LeftPhrase, static_cast<int>(k), width, 0, {}};
        const Wrapped label = wrap(labels[k], m_bold, gutter);
        const Wrapped text = wrap(phrase.text, m_body, textWidth);
        // The first line sits level with the middle of the box.
        const qreal lineHeight = text.layout->lineCount() > 0 ? text.layout->lineAt(0).height() : 0;
        // Example: a 14-point box and a 12-point first line put the text 1 point down, so their
        // middles meet. A line taller than the box starts at the top, not above it.
        const qreal textTop = std::max<qreal>(0, (box - lineHeight) / 2);
        block.pieces.push_back(textPiece({0, textTop}, label.layout, 0, 1));
        qreal height = std::max(box, textTop + text.height);
        if (!phrase.picture.isNull()) {
            const QImage printed = printedPicture(phrase.picture);
            const QSizeF size =
                QSizeF(printed.size())
                    .scaled(QSizeF(pictureSide, pictureSide) * m_unit, Qt::KeepAspectRatio);
            const QRectF where(width - box - pictureRoom, 0, size.width(), size.height());
            block.pieces.push_back(shapePiece(BlockPiece::Kind::Picture, where, printed));
            height = std::max(height, size.height());
        }
        block.pieces.push_back(shapePiece(BlockPiece::Kind::Box, QRectF(width - box, 0, box, box)));
        block.pieces.push_back(
            textPiece({gutter, textTop}, text.layout, 0, text.layout->lineCount()));
        block.height = height + rowGap * m_unit;
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::vector<Block> BlockMaker::rightPhrases(const Worksheet& sheet, qreal width) {
    QStringList labels;
    for (const LetteredPhrase& phrase : sheet.right)
        labels.append(phrase.letter + u'.');
    const qreal gutter = labelWidth(labels);
    const qreal box = boxSide * m_unit;
    std::vector<Block> blocks;
    blocks.reserve(static_cast<std::size_t>(sheet.right.size()));
    for (qsizetype k = 0; k < sheet.right.size(); ++k) {
        Block block{Part::RightPhrase, static_cast<int>(k), width, 0, {}};
        const Wrapped label = wrap(labels[k], m_bold, gutter);
        // The right list has no boxes or pictures, so its text takes all the width past the
        // gutter.
        const Wrapped text = wrap(sheet.right[k].text, m_body, width - gutter);
        // Level with the left list's rows, whose text sits by a box.
        const qreal lineHeight = text.layout->lineCount() > 0 ? text.layout->lineAt(0).height() : 0;
        const qreal textTop = std::max<qreal>(0, (box - lineHeight) / 2);
        block.pieces.push_back(textPiece({0, textTop}, label.layout, 0, 1));
        block.pieces.push_back(
            textPiece({gutter, textTop}, text.layout, 0, text.layout->lineCount()));
        block.height = std::max(box, textTop + text.height) + rowGap * m_unit;
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::vector<Block> BlockMaker::keyHeader(const Worksheet& sheet, qreal width) {
    std::vector<Block> blocks;
    appendLines(blocks, Part::KeyHeader, QStringLiteral("Ключ с отговорите"), m_title, width, 2);
    QString about = sheet.title;
    if (sheet.variant) about += QStringLiteral(" — вариант %1").arg(*sheet.variant);
    appendLines(blocks, Part::KeyHeader, about, m_bold, width, 2);
    appendLines(blocks, Part::KeyHeader,
                QStringLiteral("За учителя: срещу номера на всяка фраза е буквата на верния "
                               "отговор; където са няколко, вярна е всяка от тях."),
                m_small, width, 10);
    return blocks;
}

std::vector<Block> BlockMaker::keyRows(const Worksheet& sheet, qreal width) {
    QStringList cells;
    qreal widest = 0;
    for (const KeyEntry& entry : sheet.key) {
        // An entry with no letters shows "няма"; several letters are joined with commas.
        const QString answer = entry.letters.isEmpty() ? QStringLiteral("няма")
                                                       : entry.letters.join(QStringLiteral(", "));
        cells.append(QStringLiteral("%1 – %2").arg(entry.number).arg(answer));
        widest = std::max(widest, advance(cells.back(), m_body));
    }
    // Columns are as many whole cells as fit, from 1 to 6. Example: width 500, widest cell 60 and
    // gap 16 give a cell of 76. 500 / 76 ≈ 6.58, so there are 6 columns spaced 83.3 apart.
    const qreal cellWidth = std::min(width, widest + keyCellGap * m_unit);
    const int columns = std::clamp(static_cast<int>(width / cellWidth), 1, mostKeyColumns);
    const qreal pitch = width / columns;

    std::vector<Block> blocks;
    // Cells fill a row from left to right before the next row starts, and each row's index is its
    // place in the list.
    for (qsizetype first = 0; first < cells.size(); first += columns) {
        Block row{Part::KeyRow, static_cast<int>(blocks.size()), width, 0, {}};
        qreal height = 0;
        for (qsizetype k = first; k < std::min<qsizetype>(first + columns, cells.size()); ++k) {
            // Each cell wraps to its column's pitch less half a gap, so neighbouring cells keep
            // some space between them.
            const Wrapped cell = wrap(cells[k], m_body, pitch - keyCellGap * m_unit / 2);
            row.pieces.push_back(
                textPiece({(k - first) * pitch, 0}, cell.layout, 0, cell.layout->lineCount()));
            height = std::max(height, cell.height);
        }
        row.height = height + rowGap * m_unit;
        blocks.push_back(std::move(row));
    }
    return blocks;
}

std::vector<Block> BlockMaker::keyNotes(const Worksheet& sheet, qreal width) {
    std::vector<Block> blocks;
    if (!sheet.spareLetters.isEmpty())
        appendLines(blocks, Part::KeyNote,
                    QStringLiteral("Не са отговор на нито една фраза: %1.")
                        .arg(sheet.spareLetters.join(QStringLiteral(", "))),
                    m_body, width, 10);

    bool explained = false;
    for (const KeyEntry& entry : sheet.key) {
        if (entry.explanation.isEmpty()) continue;
        // The heading comes once, before the first explanation; there is no heading when no entry
        // has one.
        if (!explained)
            appendLines(blocks, Part::KeyNote, QStringLiteral("Обяснения"), m_bold, width, 2);
        explained = true;
        appendLines(blocks, Part::KeyNote,
                    QStringLiteral("%1. %2").arg(entry.number).arg(entry.explanation), m_body,
                    width, 2);
    }
    // Extra space after the last explanation sets the marking section apart.
    if (explained) blocks.back().height += 8 * m_unit;

    appendLines(blocks, Part::KeyNote, QStringLiteral("Оценяване"), m_bold, width, 2);
    appendLines(blocks, Part::KeyNote,
                QStringLiteral("Резултат: верните отговори ÷ всички верни комбинации (%1). "
                               "Липсващ отговор се брои за грешен.")
                    .arg(sheet.combinations),
                m_body, width, 2);
    appendLines(blocks, Part::KeyNote, sheet.markRule + u'.', m_body, width, 4);
    // One line per mark step. The word after the count agrees with it: a count of one takes
    // "верен", any other count "верни".
    for (const MarkStep& step : sheet.marks)
        appendLines(
            blocks, Part::KeyNote,
            QStringLiteral("%1 (%2): от %3% нагоре — поне %4 %5 от %6")
                .arg(markName(step.whole))
                .arg(step.whole)
                .arg(percentText(step.lowestPercent))
                .arg(step.lowestRight)
                .arg(step.lowestRight == 1 ? QStringLiteral("верен") : QStringLiteral("верни"))
                .arg(sheet.combinations),
            m_body, width, 1);
    return blocks;
}

void BlockMaker::paint(QPainter& painter, const Block& block, QPointF at) const {
    for (const BlockPiece& piece : block.pieces) {
        switch (piece.kind) {
        case BlockPiece::Kind::Text: {
            const qreal top = piece.text->lineAt(piece.firstLine).y();
            for (int k = piece.firstLine; k < piece.firstLine + piece.lines; ++k)
                piece.text->lineAt(k).draw(&painter, at + piece.at - QPointF(0, top));
            break;
        }
        case BlockPiece::Kind::Box:
            // Pen widths are in points scaled by m_unit, like every other size, and the box is
            // left unfilled.
            painter.setPen(QPen(Qt::black, 0.8 * m_unit));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(piece.rect.translated(at));
            break;
        case BlockPiece::Kind::Rule:
            painter.setPen(QPen(Qt::black, 0.6 * m_unit));
            // A rule is the top edge of its zero-height rectangle.
            painter.drawLine(piece.rect.translated(at).topLeft(),
                             piece.rect.translated(at).topRight());
            break;
        case BlockPiece::Kind::Picture:
            painter.drawImage(piece.rect.translated(at), piece.image);
            break;
        }
    }
}

void BlockMaker::paintFooter(QPainter& painter, const QRectF& rect, const QString& text) const {
    // The pen and the small font stay set on the painter after this returns.
    painter.setPen(Qt::black);
    painter.setFont(m_small);
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop, text);
}
