/*
 * Turns one worksheet part into a WorkbookSheet. read() first collects the header rows of the
 * sheet's tables, then streams the part and hands each <row> to readRow. readRow reads every <c>
 * through readCell and converts it with cellText, using the shared strings, styles and date
 * calendar of the XlsxBook. A problem met inside a row is stored with fail(), which ends the outer
 * loop so read() returns it.
 */
#include "xlsxsheetreader.h"

#include "core/datetimetext.h"

#include "workbookproblems.h"
#include "xmlpart.h"

#include <QDateTime>

#include <optional>

namespace {

// Column and row (from 0) of a reference such as "B7"; -1s when it is none.
std::pair<int, int> cellReference(QStringView reference) {
    qsizetype letters = 0;
    while (letters < reference.size() && reference[letters].isLetter())
        ++letters;
    if (letters == 0 || letters > 3 || letters == reference.size()) return {-1, -1};
    int column = 0;
    for (qsizetype i = 0; i < letters; ++i) {
        const char16_t c = reference[i].toUpper().unicode();
        if (c < u'A' || c > u'Z') return {-1, -1};
        // Base 26 with A as 1: "XFD" gives 24·676 + 6·26 + 4 = 16384, which is column 16383, the
        // last a sheet has. "B7" gives column 1, row 6.
        column = column * 26 + (c - u'A' + 1);
    }
    bool ok = false;
    const int row = reference.sliced(letters).toInt(&ok);
    if (!ok || row < 1) return {-1, -1};
    return {column - 1, row - 1};
}

struct XlsxCell {
    int column = -1;
    QString type;
    int style = 0;
    QString value;
    QString inlineText;
    bool hasValue = false;
};

class XlsxSheetReader {
public:
    XlsxSheetReader(ZipArchive& archive, const XlsxBook& book, const XlsxSheetRef& ref)
        : archive_(archive), book_(book), ref_(ref) {}

    Outcome<WorkbookSheet, Problem> read() {
        const auto headers = tableHeaderRows();
        if (!headers) return headers.error();
        XmlPart xml(archive_, ref_.part);
        if (!xml.exists())
            return brokenWorkbook(QStringLiteral("листът „%1“ липсва в архива").arg(ref_.name));
        // Starts at -1 so a first row without r is row 0; each such row follows the previous one.
        int rowNumber = -1;
        while (xml.nextStart()) {
            if (xml.xml.name() != u"row") {
                // These two elements are entered, not skipped, so their <row> children are
                // reached. Any other element is passed over with everything in it.
                if (xml.xml.name() == u"sheetData" || xml.xml.name() == u"worksheet") continue;
                xml.skip();
                continue;
            }
            const QStringView r = xml.attribute(QLatin1StringView("r"));
            if (r.isEmpty()) {
                ++rowNumber;
            } else {
                bool ok = false;
                rowNumber = r.toInt(&ok) - 1;
                // r counts from 1, so r="0" or text that is not a number is outside the sheet too.
                if (!ok || rowNumber < 0 || rowNumber >= maxSheetRows)
                    return outsideSheet(ref_.name, QStringLiteral("A%1").arg(r));
            }
            if (rowNumber >= maxSheetRows)
                return outsideSheet(ref_.name, QStringLiteral("A%1").arg(rowNumber + 1));
            readRow(xml, rowNumber, *headers);
        }
        if (xml.problem()) return *xml.problem();
        // sortRows returns at once when the rows already came in order.
        sheet_.sortRows();
        return std::move(sheet_);
    }

private:
    // Rows (from 0) that are the header row of a table on this sheet, with
    // their columns.
    using HeaderRows = QList<std::pair<int, int>>;
    Outcome<HeaderRows, Problem> tableHeaderRows() {
        HeaderRows rows;
        const auto rels = relationships(archive_, ref_.part);
        if (!rels) return rels.error();
        for (const Relationship& rel : *rels) {
            if (!rel.type.endsWith(QLatin1StringView("/table"))) continue;
            XmlPart table(archive_, rel.target);
            // A table part must start with <table>. A part whose first element is something else
            // is ignored, while a broken one stops the sheet.
            const bool isTable = table.nextStart() && table.xml.name() == u"table";
            if (table.problem()) return *table.problem();
            if (!isTable) continue;
            if (table.attribute(QLatin1StringView("headerRowCount")) == u"0") continue;
            const QStringView ref = table.attribute(QLatin1StringView("ref"));
            // The table's first row is its header: ref "A1:C10" gives column 0, row 0.
            const auto [column, row] = cellReference(ref.left(ref.indexOf(u':')));
            if (row >= 0) rows += {row, column};
        }
        return rows;
    }

    // Reads the row `xml` stands at into the sheet; a problem stops `xml`.
    void readRow(XmlPart& xml, int rowNumber, const HeaderRows& tableHeaders) {
        TableRow row;
        bool allBold = true;
        int column = -1;
        while (!xml.atEnd()) {
            const auto token = xml.next();
            if (token == QXmlStreamReader::EndElement && xml.xml.name() == u"row") break;
            if (token != QXmlStreamReader::StartElement) continue;
            if (xml.xml.name() != u"c") {
                xml.skip();
                continue;
            }
            const QStringView r = xml.attribute(QLatin1StringView("r"));
            // A cell without r takes the column after the previous cell: after C5 it is column 3,
            // and a row's first such cell is column 0.
            if (r.isEmpty()) {
                ++column;
            } else {
                const auto [c, rr] = cellReference(r);
                if (c < 0 || c >= maxSheetColumns || rr >= maxSheetRows) {
                    xml.fail(outsideSheet(ref_.name, r));
                    return;
                }
                column = c;
            }
            if (column >= maxSheetColumns) {
                // XFE names the column just past XFD, the one this cell would have.
                xml.fail(outsideSheet(ref_.name, QStringLiteral("XFE%1").arg(rowNumber + 1)));
                return;
            }
            const XlsxCell cell = readCell(xml);
            const std::optional<QString> text = cellText(cell);
            if (!text) {
                xml.fail(brokenWorkbook(QStringLiteral("листът „%1“ сочи текст %2, който липсва")
                                            .arg(ref_.name, cell.value.left(20))));
                return;
            }
            // Cells without text are neither counted nor kept, so they can neither make a row nor
            // stop it being all bold.
            if (text->isEmpty()) continue;
            if (std::optional<Problem> tooMany = counter_.add()) {
                xml.fail(std::move(*tooMany));
                return;
            }
            // value() gives a default, plain, non-bold style for an index outside book_.styles,
            // such as any index when the workbook has no styles part.
            const XlsxCellStyle style = book_.styles.value(cell.style);
            allBold = allBold && style.bold;
            row.cells += TableCell{column, *text, {0, 0, cellName(ref_.name, rowNumber, column)}};
        }
        // xml.problem() also covers a problem that next() met, such as a spent budget or broken
        // XML. That breaks the loop without returning early.
        if (row.cells.isEmpty() || xml.problem()) return;
        bool tableHeader = false;
        for (const auto& [headerRow, headerColumn] : tableHeaders) {
            if (headerRow == rowNumber) tableHeader = true;
        }
        sheet_.addRow(rowNumber + 1, std::move(row), allBold, tableHeader);
    }

    XlsxCell readCell(XmlPart& xml) {
        XlsxCell cell;
        cell.type = xml.attribute(QLatin1StringView("t")).toString();
        cell.style = xml.attribute(QLatin1StringView("s")).toInt();
        while (!xml.atEnd()) {
            const auto token = xml.next();
            // Each child read below consumes its own end tag, so the first end tag met is the
            // cell's own.
            if (token == QXmlStreamReader::EndElement) break; // </c>
            if (token != QXmlStreamReader::StartElement) continue;
            if (xml.xml.name() == u"v") {
                cell.value = xml.text();
                cell.hasValue = true;
            } else if (xml.xml.name() == u"is") {
                cell.inlineText = stringItem(xml);
                cell.hasValue = true;
            } else {
                xml.skip(); // a formula: its stored result is in <v>
            }
        }
        return cell;
    }

    // The cell's text as the spreadsheet shows it, empty for a cell without
    // a value; nothing when it points to a shared text the workbook lacks.
    std::optional<QString> cellText(const XlsxCell& cell) const {
        if (!cell.hasValue) return QString();
        if (cell.type == u"inlineStr") return cell.inlineText;
        if (cell.type == u"s") {
            bool ok = false;
            const qsizetype index = cell.value.trimmed().toLongLong(&ok);
            // An index that is not a number or lies outside book_.strings gives nothing, which
            // readRow turns into a broken-workbook problem.
            if (!ok || index < 0 || index >= book_.strings.size()) return std::nullopt;
            return book_.strings[index];
        }
        if (cell.type == u"str" || cell.type == u"e") return unescapedExcelText(cell.value);
        if (cell.type == u"b")
            return cell.value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (cell.type == u"d") {
            const QDateTime when = QDateTime::fromString(cell.value.trimmed(), Qt::ISODate);
            if (!when.isValid()) return cell.value;
            return when.time() == QTime(0, 0) ? shownDate(when.date()) : shownDateTime(when);
        }
        bool ok = false;
        const double value = cell.value.trimmed().toDouble(&ok);
        // A value that does not parse as a number is shown as written, trimmed.
        if (!ok) return cell.value.trimmed();
        const NumberKind kind = book_.styles.value(cell.style).kind;
        // A percent style scales the value: 0.25 is shown as the text of 25 followed by '%'.
        if (kind == NumberKind::Percent) return numberText(value * 100) + u'%';
        // Any other styled kind is a date or time held as a serial number, read in the workbook's
        // 1900 or 1904 calendar.
        if (kind != NumberKind::Plain) return serialDateText(value, kind, book_.date1904);
        return numberText(value);
    }

    ZipArchive& archive_;
    const XlsxBook& book_;
    const XlsxSheetRef& ref_;
    WorkbookSheet sheet_;
    CellCounter counter_;
};

} // namespace

Outcome<WorkbookSheet, Problem> readXlsxSheet(ZipArchive& archive, const XlsxBook& book,
                                              const XlsxSheetRef& sheet) {
    return XlsxSheetReader(archive, book, sheet).read();
}
