/*
 * Reads one sheet of an OpenDocument spreadsheet from its zip archive. The manifest is checked for
 * encryption first. Next, cell styles from styles.xml and from content.xml's automatic styles are
 * gathered into one table of bold flags with parent links. Then each table in content.xml is
 * offered to the caller's predicate by name before its rows are read. Rows and cells are walked
 * with depth counters that follow the XML tree, so nested elements are either entered or skipped
 * whole. Repeated rows and cells are copied only when they hold text, and every copy is counted
 * against the cell limit.
 */
#include "odsreader.h"

#include "workbookproblems.h"
#include "xmlpart.h"
#include "ziparchive.h"

#include <QHash>

#include <algorithm>

namespace {

// A style's own bold flag and the name it inherits from; isBoldStyle follows these links to decide
// boldness.
struct OdsStyle {
    bool bold = false;
    QString parent;
};

// Reads cell styles (family table-cell) from a part: whether each is bold.
void readOdsStyles(XmlPart& xml, QHash<QString, OdsStyle>& styles) {
    QString current;
    // Depth starts at 1 for the element the reader stands at; nested starts raise it and ends
    // lower it, so the loop returns just after that element closes.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        const auto token = xml.next();
        if (token == QXmlStreamReader::EndElement) --depth;
        if (token != QXmlStreamReader::StartElement) continue;
        ++depth;
        // The style name is kept in `current` so that a following text-properties element sets the
        // bold flag of the style it belongs to.
        if (xml.xml.name() == u"style") {
            current = xml.attribute(QLatin1StringView("name")).toString();
            // Every style gets an entry, even one without text properties, so that a chain of
            // parents can be followed through it.
            styles[current].parent =
                xml.attribute(QLatin1StringView("parent-style-name")).toString();
        } else if (xml.xml.name() == u"text-properties" && !current.isEmpty()) {
            const QStringView weight = xml.attribute(QLatin1StringView("font-weight"));
            // The weight is either the word bold or a number of 600 or more: "700" is bold, "500"
            // is not, and any other word gives toInt 0, which is not bold. An absent weight leaves
            // the flag as it was.
            if (!weight.isEmpty())
                styles[current].bold = weight == u"bold" || weight.toInt() >= 600;
        }
    }
}

bool isBoldStyle(const QHash<QString, OdsStyle>& styles, QString name) {
    // Follows parent links for at most 16 styles, so a cycle of parents ends as not bold. An
    // unknown or empty name also gives false. For example, a cell style whose parent is bold gives
    // true on the second hop.
    for (int hops = 0; hops < 16 && !name.isEmpty(); ++hops) {
        const auto it = styles.constFind(name);
        if (it == styles.constEnd()) return false;
        if (it->bold) return true;
        name = it->parent;
    }
    return false;
}

// Absent, non-numeric, zero or negative counts give 1. Larger counts are capped at maxSheetRows +
// 1 so they fit in an int; the same reader serves row, column and space counts.
int repeatCount(XmlPart& xml, QLatin1StringView attribute) {
    const QStringView text = xml.attribute(attribute);
    if (text.isEmpty()) return 1;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok && n >= 1 ? int(std::min<qint64>(n, maxSheetRows + 1)) : 1;
}

// The text of a paragraph as spreadsheets show it: its characters as they
// stand (LibreOffice writes repeated spaces as they are, and as <text:s/>),
// a line break or tab in the XML's own text as a space, <text:s/> as as many
// spaces as it says, <text:tab/> and <text:line-break/> as themselves.
void paragraphText(XmlPart& xml, QString& text) {
    // Same depth rule as readOdsStyles: the loop ends when the paragraph element itself closes.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        const auto token = xml.next();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token == QXmlStreamReader::Characters) {
            const qsizetype start = text.size();
            text += xml.xml.text();
            // Only the newly appended characters are scanned, so tabs and line breaks added
            // earlier from <text:tab/> and <text:line-break/> are kept.
            for (qsizetype i = start; i < text.size(); ++i) {
                if (text[i] == u'\n' || text[i] == u'\r' || text[i] == u'\t') text[i] = u' ';
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        const QStringView name = xml.xml.name();
        if (name == u"s") {
            // The count is at least 1 through repeatCount and is taken modulo 1001, so c="5" gives
            // five spaces.
            text += QString(repeatCount(xml, QLatin1StringView("c")) % 1001, u' ');
            xml.skip();
        } else if (name == u"tab") {
            text += u'\t';
            xml.skip();
        } else if (name == u"line-break") {
            text += u'\n';
            xml.skip();
        } else if (name == u"annotation" || name == u"note" || name == u"tracked-changes" ||
                   name == u"change" || name == u"change-start" || name == u"change-end") {
            xml.skip();
        } else {
            ++depth; // a span, link or field: its text counts
        }
    }
}
// One reader per archive; styles_ is filled from styles.xml before content.xml is walked, because
// boldness is decided while each row is read.
class OdsReader {
public:
    explicit OdsReader(ZipArchive& archive) : archive_(archive) {}

    // Reads the sheets in order until `wanted` says one is the sheet; the
    // names of all sheets are gathered in `names`.
    Outcome<std::optional<OdsSheet>, Problem> read(const OdsSheetWanted& wanted,
                                                   QStringList& names) {
        {
            // The block ends the styles.xml reader before content.xml is opened.
            XmlPart styles(archive_, QStringLiteral("styles.xml"));
            if (styles.exists()) {
                while (styles.nextStart()) {
                    if (styles.xml.name() == u"styles" || styles.xml.name() == u"automatic-styles")
                        readOdsStyles(styles, styles_);
                }
                // A broken styles.xml stops the whole read; a missing one is allowed, and cells
                // are then only bold through content.xml's automatic styles.
                if (styles.problem()) return *styles.problem();
            }
        }
        XmlPart xml(archive_, QStringLiteral("content.xml"));
        if (!xml.exists()) return brokenWorkbook(QStringLiteral("липсва content.xml"));
        std::optional<OdsSheet> found;
        while (xml.nextStart()) {
            const QStringView name = xml.xml.name();
            if (name == u"automatic-styles") {
                // Automatic styles go into the same table as those from styles.xml, so a style of
                // the same name here replaces the earlier parent link.
                readOdsStyles(xml, styles_);
            } else if (name == u"tracked-changes" || name == u"named-expressions" ||
                       name == u"database-ranges" || name == u"content-validations") {
                xml.skip();
            } else if (name == u"table") {
                const QString sheetName = xml.attribute(QLatin1StringView("name")).toString();
                const int index = int(names.size());
                names += sheetName;
                // Every table adds its name, even after a sheet has been found, so `names` lists
                // all sheets. The predicate is first asked without rows so that a sheet it refuses
                // is skipped unread.
                if (found || !wanted(index, sheetName, nullptr)) {
                    xml.skip();
                    continue;
                }
                WorkbookSheet sheet = readTable(xml, sheetName);
                // The problem is returned after the loop, from the same check that covers problems
                // met between tables.
                if (xml.problem()) break;
                // Asked again, this time with the rows. A sheet refused here has been read but is
                // not kept, and later tables are still offered.
                if (wanted(index, sheetName, &sheet)) found = OdsSheet{sheetName, std::move(sheet)};
            }
        }
        if (xml.problem()) return *xml.problem();
        return found;
    }

private:
    // Reads the table `xml` stands at; a problem stops `xml`.
    WorkbookSheet readTable(XmlPart& xml, const QString& sheetName) {
        WorkbookSheet sheet;
        CellCounter counter;
        // Entries come in column order; each one starts a run of columns that lasts until the next
        // entry.
        QList<std::pair<int, QString>> columnStyles; // first column, default cell style
        int columns = 0;
        int row = 0;
        // Counts the open table-header-rows elements; rows read while it is positive are passed to
        // addRow as header rows.
        int headerDepth = 0;
        for (int depth = 1; depth > 0 && !xml.atEnd();) {
            const auto token = xml.next();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
                if (xml.xml.name() == u"table-header-rows") --headerDepth;
                continue;
            }
            if (token != QXmlStreamReader::StartElement) continue;
            const QStringView name = xml.xml.name();
            if (name == u"table-column") {
                const int repeat = repeatCount(xml, QLatin1StringView("number-columns-repeated"));
                columnStyles +=
                    {columns,
                     xml.attribute(QLatin1StringView("default-cell-style-name")).toString()};
                // The capped sum keeps the column count within an int even with huge repeat
                // counts.
                columns = int(std::min<qint64>(qint64(columns) + repeat, maxSheetColumns + 1));
                xml.skip();
            } else if (name == u"table-row") {
                const int repeat = repeatCount(xml, QLatin1StringView("number-rows-repeated"));
                const QString rowStyle =
                    xml.attribute(QLatin1StringView("default-cell-style-name")).toString();
                TableRow cells;
                bool allBold = true;
                readRow(xml, sheetName, row, rowStyle, columnStyles, cells, allBold, counter);
                if (xml.problem()) return {};
                // A row without text is not stored but still advances `row`, so a blank row
                // repeated a million times costs nothing.
                if (!cells.cells.isEmpty()) {
                    // Example: at row 10 with repeat 5, rows 10 to 14 (from 0) must all lie inside
                    // maxSheetRows. The cell named in the problem is the first cell's place with
                    // the sheet name and one separator character stripped.
                    if (row + qint64(repeat) > maxSheetRows) {
                        xml.fail(outsideSheet(
                            sheetName, cells.cells.front().place.cell.mid(sheetName.size() + 1)));
                        return {};
                    }
                    // The first copy keeps the cells already counted in readRow. Each later copy
                    // counts every cell again and renames it to its own row. addRow takes the row
                    // number from 1.
                    for (int k = 0; k < repeat; ++k) {
                        TableRow copy = cells;
                        if (k > 0) {
                            for (TableCell& cell : copy.cells) {
                                if (std::optional<Problem> tooMany = counter.add()) {
                                    xml.fail(std::move(*tooMany));
                                    return {};
                                }
                                cell.place.cell = cellName(sheetName, row + k, cell.column);
                            }
                        }
                        sheet.addRow(row + k + 1, std::move(copy), allBold, headerDepth > 0);
                    }
                }
                // Capped so that later rows stay within an int; rows past the edge only fail once
                // they hold text.
                row = int(std::min<qint64>(qint64(row) + repeat, maxSheetRows));
            } else if (name == u"table-header-rows") {
                ++headerDepth;
                ++depth;
            } else if (name == u"table-row-group" || name == u"table-rows" ||
                       name == u"table-columns" || name == u"table-column-group" ||
                       name == u"table-header-columns") {
                // Grouping elements are entered rather than skipped, so the rows inside them are
                // read as if they stood directly in the table.
                ++depth;
            } else {
                xml.skip();
            }
        }
        sheet.sortRows();
        return sheet;
    }

    // Reads the row `xml` stands at into `cells`; a problem stops `xml`.
    void readRow(XmlPart& xml, const QString& sheetName, int row, const QString& rowStyle,
                 const QList<std::pair<int, QString>>& columnStyles, TableRow& cells, bool& allBold,
                 CellCounter& counter) {
        // The column is counted from 0, and covered and empty cells still advance it.
        int column = 0;
        while (!xml.atEnd()) {
            const auto token = xml.next();
            // Only the row's own end tag stops the loop; any other child of the row is skipped
            // whole below, so no nested row end is met.
            if (token == QXmlStreamReader::EndElement && xml.xml.name() == u"table-row") break;
            if (token != QXmlStreamReader::StartElement) continue;
            const QStringView name = xml.xml.name();
            if (name != u"table-cell" && name != u"covered-table-cell") {
                xml.skip();
                continue;
            }
            const int repeat = repeatCount(xml, QLatin1StringView("number-columns-repeated"));
            QString style = xml.attribute(QLatin1StringView("style-name")).toString();
            const QString stringValue = xml.attribute(QLatin1StringView("string-value")).toString();
            QString text;
            bool paragraphs = false;
            // A covered cell's children are skipped, but it still takes its columns and may still
            // take its string-value attribute below.
            if (name == u"covered-table-cell") {
                xml.skip();
            } else {
                for (int depth = 1; depth > 0 && !xml.atEnd();) {
                    const auto t = xml.next();
                    if (t == QXmlStreamReader::EndElement) {
                        --depth;
                        continue;
                    }
                    if (t != QXmlStreamReader::StartElement) continue;
                    if (xml.xml.name() == u"p" || xml.xml.name() == u"h") {
                        // Paragraphs are joined with a newline: two <text:p> holding a and b give
                        // "a\nb".
                        if (paragraphs) text += u'\n';
                        paragraphs = true;
                        paragraphText(xml, text);
                    } else {
                        xml.skip(); // annotations, shapes, detective marks
                    }
                }
            }
            // The string-value attribute is used only when the cell has no paragraph at all.
            if (!paragraphs) text = stringValue;
            if (!text.isEmpty()) {
                // Only cells with text are checked, so empty repeated cells running past the edge
                // pass. The cell named in the problem uses the column clamped to the edge.
                if (column + qint64(repeat) > maxSheetColumns) {
                    xml.fail(outsideSheet(sheetName,
                                          QStringLiteral("%1%2")
                                              .arg(columnLetters(std::min(column, maxSheetColumns)))
                                              .arg(row + 1)));
                    return;
                }
                // Style falls back from the cell's own, to the row's default, to the column
                // default of the last run starting at or before this column. With runs (0,"A") and
                // (3,"B"), column 4 takes "B".
                if (style.isEmpty()) style = rowStyle;
                if (style.isEmpty()) {
                    for (const auto& [first, columnStyle] : columnStyles) {
                        if (first <= column) style = columnStyle;
                    }
                }
                const bool bold = isBoldStyle(styles_, style);
                // Each repeated copy is counted. One copy that is not bold clears allBold for the
                // whole row.
                for (int k = 0; k < repeat; ++k) {
                    if (std::optional<Problem> tooMany = counter.add()) {
                        xml.fail(std::move(*tooMany));
                        return;
                    }
                    allBold = allBold && bold;
                    cells.cells +=
                        TableCell{column + k, text, {0, 0, cellName(sheetName, row, column + k)}};
                }
            }
            column = int(std::min<qint64>(qint64(column) + repeat, maxSheetColumns));
        }
    }

    ZipArchive& archive_;
    QHash<QString, OdsStyle> styles_;
};

} // namespace

Outcome<std::optional<OdsSheet>, Problem>
readOdsSheet(ZipArchive& archive, const OdsSheetWanted& wanted, QStringList& names) {
    // An encryption-data element anywhere in the manifest means the workbook is saved with a
    // password. A missing manifest is allowed.
    if (XmlPart manifest(archive, QStringLiteral("META-INF/manifest.xml")); manifest.exists()) {
        while (manifest.nextStart()) {
            if (manifest.xml.name() == u"encryption-data") return encryptedWorkbook();
        }
        if (manifest.problem()) return *manifest.problem();
    }
    return OdsReader(archive).read(wanted, names);
}
