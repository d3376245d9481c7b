#include "workbook.h"

#include "table.h"
#include "textbytes.h"
#include "workbookproblems.h"
#include "xmlpart.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace {

constexpr int maxRows = 1048576;
constexpr int maxColumns = 16384;
// Cells with a value: a test has at most 32767 pairs, three cells each.
constexpr qsizetype maxCells = 3 * 32767 + 1000;

struct SheetRef {
    QString name;
    QString part; // xlsx: the sheet's part in the archive
};

// The rows of one sheet as a spreadsheet shows them.
struct Sheet {
    QList<TableRow> rows;
    QList<bool> bold;        // per row: every cell with a value is bold
    QList<bool> tableHeader; // per row: the header row of a table
};

class CellCounter {
public:
    void add() {
        if (++cells_ > maxCells) {
            refuse(QStringLiteral("Листът има повече от %1 попълнени клетки, а тестът може да има "
                                  "най-много %2 двойки.")
                       .arg(maxCells)
                       .arg(32767),
                   QStringLiteral("Изберете друг лист с --sheet или разделете теста на няколко."));
        }
    }

private:
    qsizetype cells_ = 0;
};

QString cellName(const QString& sheet, int row, int column) {
    return sheet + u'!' + columnLetters(column) + QString::number(row + 1);
}

// Marks the first row with a value as a header when it is a table's header
// row, or bold above a row that is not.
QList<TableRow> withHeaderStyle(Sheet sheet) {
    qsizetype first = -1;
    qsizetype second = -1;
    for (qsizetype i = 0; i < sheet.rows.size(); ++i) {
        if (sheet.rows[i].cells.isEmpty()) continue;
        if (first < 0) {
            first = i;
        } else {
            second = i;
            break;
        }
    }
    if (first >= 0) {
        sheet.rows[first].styledAsHeader =
            sheet.tableHeader[first] || (sheet.bold[first] && (second < 0 || !sheet.bold[second]));
    }
    return std::move(sheet.rows);
}

// Sorts rows by number and cells by column (a well-made file has them so
// already), keeping the last of cells that claim the same place.
void addRow(Sheet& sheet, int number, TableRow row, bool bold, bool tableHeader) {
    std::stable_sort(row.cells.begin(), row.cells.end(),
                     [](const TableCell& a, const TableCell& b) { return a.column < b.column; });
    for (qsizetype i = row.cells.size() - 1; i > 0; --i) {
        if (row.cells[i - 1].column == row.cells[i].column) row.cells.removeAt(i - 1);
    }
    row.number = number;
    sheet.rows += std::move(row);
    sheet.bold += bold;
    sheet.tableHeader += tableHeader;
}

void sortRows(Sheet& sheet) {
    QList<qsizetype> order(sheet.rows.size());
    std::iota(order.begin(), order.end(), 0);
    if (std::is_sorted(sheet.rows.cbegin(), sheet.rows.cend(),
                       [](const TableRow& a, const TableRow& b) { return a.number < b.number; }))
        return;
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return sheet.rows[a].number < sheet.rows[b].number;
    });
    Sheet sorted;
    for (const qsizetype i : order)
        addRow(sorted, sheet.rows[i].number, sheet.rows[i], sheet.bold[i], sheet.tableHeader[i]);
    sheet = std::move(sorted);
}

// ---------------------------------------------------------------- xlsx

const QLatin1StringView worksheetType("/worksheet");

struct Relationship {
    QString type;
    QString target; // the part's name in the archive
};

QString folderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

// The relationships of `part`, by id.
QHash<QString, Relationship> relationships(ZipArchive& archive, const QString& part) {
    QHash<QString, Relationship> result;
    XmlPart rels(archive, folderOf(part) + QStringLiteral("_rels/") +
                              part.mid(folderOf(part).size()) + QStringLiteral(".rels"));
    if (!rels.exists()) return result;
    while (rels.nextStart()) {
        if (rels.xml.name() != u"Relationship") continue;
        if (rels.attribute(QLatin1StringView("TargetMode")) == u"External") continue;
        const QString target = rels.attribute(QLatin1StringView("Target")).toString();
        const QString resolved =
            target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(folderOf(part) + target);
        result.insert(rels.attribute(QLatin1StringView("Id")).toString(),
                      {rels.attribute(QLatin1StringView("Type")).toString(), resolved});
    }
    return result;
}

// Excel writes characters XML cannot hold as _xHHHH_.
QString unescapedExcelText(QString text) {
    if (text.contains(u"_x")) {
        QString result;
        result.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' &&
                text[i + 6] == u'_') {
                bool ok = false;
                const uint code = QStringView(text).sliced(i + 2, 4).toUInt(&ok, 16);
                if (ok) {
                    result += QChar(char16_t(code));
                    i += 6;
                    continue;
                }
            }
            result += text[i];
        }
        text = std::move(result);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// The text of a rich or plain string (<si>, <is>): its <t> elements, runs
// joined, phonetic guides left out.
QString stringItem(XmlPart& part) {
    QString text;
    for (int depth = 1; depth > 0;) {
        const auto token = part.next();
        if (token == QXmlStreamReader::EndElement) --depth;
        if (token != QXmlStreamReader::StartElement) continue;
        if (part.xml.name() == u"t") {
            text += part.text();
        } else if (part.xml.name() == u"rPh" || part.xml.name() == u"phoneticPr") {
            part.skip();
        } else {
            ++depth;
        }
    }
    return unescapedExcelText(std::move(text));
}

enum class NumberKind { Plain, Date, Time, DateTime, Percent };

struct CellStyle {
    NumberKind kind = NumberKind::Plain;
    bool bold = false;
};

NumberKind kindOfFormat(int id, const QString& code) {
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return id == 22 ? NumberKind::DateTime : NumberKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return NumberKind::Time;
    if (id == 9 || id == 10) return NumberKind::Percent;
    if (code.isEmpty()) return NumberKind::Plain;
    // What the format shows, without its quoted texts, [colours] and escapes.
    QString shown;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'[') {
            bracket = true;
        } else if (c == u']') {
            bracket = false;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (!bracket) {
            shown += c.toLower();
        }
        if (c == u';') break; // the first section tells
    }
    const bool date = shown.contains(u'd') || shown.contains(u'y');
    const bool time = shown.contains(u'h') || shown.contains(u's');
    if (date && time) return NumberKind::DateTime;
    if (date) return NumberKind::Date;
    if (time) return NumberKind::Time;
    if (shown.contains(u'%')) return NumberKind::Percent;
    return NumberKind::Plain;
}

QList<CellStyle> cellStyles(ZipArchive& archive, const QString& part) {
    QHash<int, QString> formats;
    QList<bool> boldFonts;
    QList<CellStyle> styles;
    XmlPart xml(archive, part);
    if (!xml.exists()) return styles;
    bool inCellXfs = false;
    bool inFonts = false;
    while (!xml.xml.atEnd()) {
        const auto token = xml.next();
        if (token == QXmlStreamReader::EndDocument) break;
        if (token == QXmlStreamReader::EndElement) {
            if (xml.xml.name() == u"cellXfs") inCellXfs = false;
            if (xml.xml.name() == u"fonts") inFonts = false;
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        const QStringView name = xml.xml.name();
        if (name == u"numFmt") {
            formats.insert(xml.attribute(QLatin1StringView("numFmtId")).toInt(),
                           xml.attribute(QLatin1StringView("formatCode")).toString());
        } else if (name == u"fonts") {
            inFonts = true;
        } else if (name == u"font" && inFonts) {
            boldFonts += false;
        } else if (name == u"b" && inFonts && !boldFonts.isEmpty()) {
            const QStringView val = xml.attribute(QLatin1StringView("val"));
            boldFonts.back() = val.isEmpty() || val == u"1" || val == u"true";
        } else if (name == u"cellXfs") {
            inCellXfs = true;
        } else if (name == u"xf" && inCellXfs) {
            const int format = xml.attribute(QLatin1StringView("numFmtId")).toInt();
            const int font = xml.attribute(QLatin1StringView("fontId")).toInt();
            styles += CellStyle{kindOfFormat(format, formats.value(format)),
                                font >= 0 && font < boldFonts.size() && boldFonts[font]};
        }
    }
    return styles;
}

QStringList sharedStrings(ZipArchive& archive, const QString& part) {
    QStringList strings;
    XmlPart xml(archive, part);
    if (!xml.exists()) return strings;
    qsizetype characters = 0;
    while (xml.nextStart()) {
        if (xml.xml.name() != u"si") continue;
        strings += stringItem(xml);
        characters += strings.back().size();
        if (strings.size() > maxCells * 4 || characters > maxTestFileBytes / 4) {
            refuse(QStringLiteral("Работната книга има повече текстове, отколкото тест може да "
                                  "има."),
                   QStringLiteral("Проверете дали е избран правилният файл; разделете теста на "
                                  "няколко работни книги."));
        }
    }
    return strings;
}

QString numberText(double value) {
    if (value == 0) return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString serialDateText(double serial, NumberKind kind, bool date1904) {
    // LibreOffice writes dates before 1900 as days before the start.
    if (!std::isfinite(serial) || serial < -693593 || serial > 2958465) return numberText(serial);
    double days = std::floor(serial);
    // Seconds rounded, so 0.99999999 of a day is midnight of the next.
    qint64 seconds = std::llround((serial - days) * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    QDate date;
    if (date1904) {
        date = QDate(1904, 1, 1).addDays(qint64(days));
    } else {
        // Day 60 is the 29th of February 1900, a day that never was; days
        // before day 1 (LibreOffice's) count back from the 30th of December.
        date = days >= 1 && days < 60 ? QDate(1899, 12, 31).addDays(qint64(days))
                                      : QDate(1899, 12, 30).addDays(qint64(days));
    }
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    const QString timeText =
        time.toString(time.second() != 0 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    switch (kind) {
    case NumberKind::Time:
        return timeText;
    case NumberKind::DateTime:
        return date.toString(QStringLiteral("dd.MM.yyyy")) + u' ' + timeText;
    default:
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    }
}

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
        column = column * 26 + (c - u'A' + 1);
    }
    bool ok = false;
    const int row = reference.sliced(letters).toInt(&ok);
    if (!ok || row < 1) return {-1, -1};
    return {column - 1, row - 1};
}

[[noreturn]] void outsideSheet(const QString& sheet, QStringView reference) {
    refuse(QStringLiteral("Клетка %1 е извън листа: листът има най-много %2 реда и колони до XFD.")
               .arg(reference)
               .arg(maxRows),
           QStringLiteral("Файлът не е записан както трябва. ") + saveAsWorkbook(),
           {0, 0, QStringLiteral("%1!%2").arg(sheet, reference)});
}

struct XlsxBook {
    QList<SheetRef> sheets;
    QStringList strings;
    QList<CellStyle> styles;
    bool date1904 = false;
};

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
    XlsxSheetReader(ZipArchive& archive, const XlsxBook& book, const SheetRef& ref)
        : archive_(archive), book_(book), ref_(ref) {}

    Sheet read() {
        const QList<std::pair<int, int>> tableHeaders = tableHeaderRows();
        XmlPart xml(archive_, ref_.part);
        if (!xml.exists()) broken(QStringLiteral("листът „%1“ липсва в архива").arg(ref_.name));
        int rowNumber = -1;
        while (xml.nextStart()) {
            if (xml.xml.name() != u"row") {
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
                if (!ok || rowNumber < 0 || rowNumber >= maxRows)
                    outsideSheet(ref_.name, QStringLiteral("A%1").arg(r));
            }
            if (rowNumber >= maxRows)
                outsideSheet(ref_.name, QStringLiteral("A%1").arg(rowNumber + 1));
            readRow(xml, rowNumber, tableHeaders);
        }
        sortRows(sheet_);
        return std::move(sheet_);
    }

private:
    // Rows (from 0) that are the header row of a table on this sheet, with
    // their columns.
    QList<std::pair<int, int>> tableHeaderRows() {
        QList<std::pair<int, int>> rows;
        const auto rels = relationships(archive_, ref_.part);
        for (const Relationship& rel : rels) {
            if (!rel.type.endsWith(QLatin1StringView("/table"))) continue;
            XmlPart table(archive_, rel.target);
            if (!table.exists() || !table.nextStart() || table.xml.name() != u"table") continue;
            if (table.attribute(QLatin1StringView("headerRowCount")) == u"0") continue;
            const QStringView ref = table.attribute(QLatin1StringView("ref"));
            const auto [column, row] = cellReference(ref.left(ref.indexOf(u':')));
            if (row >= 0) rows += {row, column};
        }
        return rows;
    }

    void readRow(XmlPart& xml, int rowNumber, const QList<std::pair<int, int>>& tableHeaders) {
        TableRow row;
        bool allBold = true;
        int column = -1;
        for (;;) {
            const auto token = xml.next();
            if (token == QXmlStreamReader::EndElement && xml.xml.name() == u"row") break;
            if (token != QXmlStreamReader::StartElement) continue;
            if (xml.xml.name() != u"c") {
                xml.skip();
                continue;
            }
            const QStringView r = xml.attribute(QLatin1StringView("r"));
            if (r.isEmpty()) {
                ++column;
            } else {
                const auto [c, rr] = cellReference(r);
                if (c < 0 || c >= maxColumns || rr >= maxRows) outsideSheet(ref_.name, r);
                column = c;
            }
            if (column >= maxColumns)
                outsideSheet(ref_.name, QStringLiteral("XFE%1").arg(rowNumber + 1));
            XlsxCell cell = readCell(xml);
            const QString text = cellText(cell);
            if (text.isEmpty()) continue;
            counter_.add();
            const CellStyle style = book_.styles.value(cell.style);
            allBold = allBold && style.bold;
            row.cells += TableCell{column, text, {0, 0, cellName(ref_.name, rowNumber, column)}};
        }
        if (row.cells.isEmpty()) return;
        bool tableHeader = false;
        for (const auto& [headerRow, headerColumn] : tableHeaders) {
            if (headerRow == rowNumber) tableHeader = true;
        }
        addRow(sheet_, rowNumber + 1, std::move(row), allBold, tableHeader);
    }

    XlsxCell readCell(XmlPart& xml) {
        XlsxCell cell;
        cell.type = xml.attribute(QLatin1StringView("t")).toString();
        cell.style = xml.attribute(QLatin1StringView("s")).toInt();
        for (;;) {
            const auto token = xml.next();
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

    QString cellText(const XlsxCell& cell) const {
        if (!cell.hasValue) return {};
        if (cell.type == u"inlineStr") return cell.inlineText;
        if (cell.type == u"s") {
            bool ok = false;
            const qsizetype index = cell.value.trimmed().toLongLong(&ok);
            if (!ok || index < 0 || index >= book_.strings.size())
                broken(QStringLiteral("листът „%1“ сочи текст %2, който липсва")
                           .arg(ref_.name, cell.value.left(20)));
            return book_.strings[index];
        }
        if (cell.type == u"str" || cell.type == u"e") return unescapedExcelText(cell.value);
        if (cell.type == u"b")
            return cell.value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (cell.type == u"d") {
            const QDateTime when = QDateTime::fromString(cell.value.trimmed(), Qt::ISODate);
            if (!when.isValid()) return cell.value;
            return when.time() == QTime(0, 0) ? when.date().toString(QStringLiteral("dd.MM.yyyy"))
                                              : when.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        }
        bool ok = false;
        const double value = cell.value.trimmed().toDouble(&ok);
        if (!ok) return cell.value.trimmed();
        const NumberKind kind = book_.styles.value(cell.style).kind;
        if (kind == NumberKind::Percent) return numberText(value * 100) + u'%';
        if (kind != NumberKind::Plain) return serialDateText(value, kind, book_.date1904);
        return numberText(value);
    }

    ZipArchive& archive_;
    const XlsxBook& book_;
    const SheetRef& ref_;
    Sheet sheet_;
    CellCounter counter_;
};

XlsxBook xlsxBook(ZipArchive& archive, const QString& workbookPart) {
    XlsxBook book;
    const auto rels = relationships(archive, workbookPart);
    XmlPart xml(archive, workbookPart);
    if (!xml.exists()) broken(QStringLiteral("липсва %1").arg(workbookPart));
    while (xml.nextStart()) {
        const QStringView name = xml.xml.name();
        if (name == u"workbookPr") {
            const QStringView date1904 = xml.attribute(QLatin1StringView("date1904"));
            book.date1904 = date1904 == u"1" || date1904 == u"true";
        } else if (name == u"sheet") {
            const Relationship rel = rels.value(xml.attribute(QLatin1StringView("id")).toString());
            if (!rel.type.endsWith(worksheetType)) continue; // a chart or dialog sheet
            book.sheets += {xml.attribute(QLatin1StringView("name")).toString(), rel.target};
        }
    }
    QString stylesPart = folderOf(workbookPart) + QStringLiteral("styles.xml");
    QString stringsPart = folderOf(workbookPart) + QStringLiteral("sharedStrings.xml");
    for (const Relationship& rel : rels) {
        if (rel.type.endsWith(QLatin1StringView("/styles"))) stylesPart = rel.target;
        if (rel.type.endsWith(QLatin1StringView("/sharedStrings"))) stringsPart = rel.target;
    }
    book.styles = cellStyles(archive, stylesPart);
    book.strings = sharedStrings(archive, stringsPart);
    return book;
}

// ---------------------------------------------------------------- ods

struct OdsStyle {
    bool bold = false;
    QString parent;
};

// Reads cell styles (family table-cell) from a part: whether each is bold.
void readOdsStyles(XmlPart& xml, QHash<QString, OdsStyle>& styles) {
    QString current;
    for (int depth = 1; depth > 0;) {
        const auto token = xml.next();
        if (token == QXmlStreamReader::EndElement) --depth;
        if (token != QXmlStreamReader::StartElement) continue;
        ++depth;
        if (xml.xml.name() == u"style") {
            current = xml.attribute(QLatin1StringView("name")).toString();
            styles[current].parent =
                xml.attribute(QLatin1StringView("parent-style-name")).toString();
        } else if (xml.xml.name() == u"text-properties" && !current.isEmpty()) {
            const QStringView weight = xml.attribute(QLatin1StringView("font-weight"));
            if (!weight.isEmpty())
                styles[current].bold = weight == u"bold" || weight.toInt() >= 600;
        }
    }
}

bool isBoldStyle(const QHash<QString, OdsStyle>& styles, QString name) {
    for (int hops = 0; hops < 16 && !name.isEmpty(); ++hops) {
        const auto it = styles.constFind(name);
        if (it == styles.constEnd()) return false;
        if (it->bold) return true;
        name = it->parent;
    }
    return false;
}

int repeatCount(XmlPart& xml, QLatin1StringView attribute) {
    const QStringView text = xml.attribute(attribute);
    if (text.isEmpty()) return 1;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok && n >= 1 ? int(std::min<qint64>(n, maxRows + 1)) : 1;
}

// The text of a paragraph as spreadsheets show it: its characters as they
// stand (LibreOffice writes repeated spaces as they are, and as <text:s/>),
// a line break or tab in the XML's own text as a space, <text:s/> as as many
// spaces as it says, <text:tab/> and <text:line-break/> as themselves.
void paragraphText(XmlPart& xml, QString& text) {
    for (int depth = 1; depth > 0;) {
        const auto token = xml.next();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token == QXmlStreamReader::Characters) {
            const qsizetype start = text.size();
            text += xml.xml.text();
            for (qsizetype i = start; i < text.size(); ++i) {
                if (text[i] == u'\n' || text[i] == u'\r' || text[i] == u'\t') text[i] = u' ';
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        const QStringView name = xml.xml.name();
        if (name == u"s") {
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

struct OdsSheetRead {
    QString name;
    Sheet sheet;
};

class OdsReader {
public:
    explicit OdsReader(ZipArchive& archive) : archive_(archive) {}

    // Reads the sheets in order until `wanted` says one is the sheet; the
    // names of all sheets are gathered in `names`.
    std::optional<OdsSheetRead>
    read(const std::function<bool(int, const QString&, const Sheet*)>& wanted, QStringList& names) {
        {
            XmlPart styles(archive_, QStringLiteral("styles.xml"));
            if (styles.exists()) {
                while (styles.nextStart()) {
                    if (styles.xml.name() == u"styles" || styles.xml.name() == u"automatic-styles")
                        readOdsStyles(styles, styles_);
                }
            }
        }
        XmlPart xml(archive_, QStringLiteral("content.xml"));
        if (!xml.exists()) broken(QStringLiteral("липсва content.xml"));
        std::optional<OdsSheetRead> found;
        while (xml.nextStart()) {
            const QStringView name = xml.xml.name();
            if (name == u"automatic-styles") {
                readOdsStyles(xml, styles_);
            } else if (name == u"tracked-changes" || name == u"named-expressions" ||
                       name == u"database-ranges" || name == u"content-validations") {
                xml.skip();
            } else if (name == u"table") {
                const QString sheetName = xml.attribute(QLatin1StringView("name")).toString();
                const int index = int(names.size());
                names += sheetName;
                if (found || !wanted(index, sheetName, nullptr)) {
                    xml.skip();
                    continue;
                }
                Sheet sheet = readTable(xml, sheetName);
                if (wanted(index, sheetName, &sheet))
                    found = OdsSheetRead{sheetName, std::move(sheet)};
            }
        }
        return found;
    }

private:
    Sheet readTable(XmlPart& xml, const QString& sheetName) {
        Sheet sheet;
        CellCounter counter;
        QList<std::pair<int, QString>> columnStyles; // first column, default cell style
        int columns = 0;
        int row = 0;
        int headerDepth = 0;
        for (int depth = 1; depth > 0;) {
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
                columns = int(std::min<qint64>(qint64(columns) + repeat, maxColumns + 1));
                xml.skip();
            } else if (name == u"table-row") {
                const int repeat = repeatCount(xml, QLatin1StringView("number-rows-repeated"));
                const QString rowStyle =
                    xml.attribute(QLatin1StringView("default-cell-style-name")).toString();
                TableRow cells;
                bool allBold = true;
                readRow(xml, sheetName, row, rowStyle, columnStyles, cells, allBold, counter);
                if (!cells.cells.isEmpty()) {
                    if (row + qint64(repeat) > maxRows)
                        outsideSheet(sheetName,
                                     cells.cells.front().place.cell.mid(sheetName.size() + 1));
                    for (int k = 0; k < repeat; ++k) {
                        TableRow copy = cells;
                        if (k > 0) {
                            for (TableCell& cell : copy.cells) {
                                counter.add();
                                cell.place.cell = cellName(sheetName, row + k, cell.column);
                            }
                        }
                        addRow(sheet, row + k + 1, std::move(copy), allBold, headerDepth > 0);
                    }
                }
                row = int(std::min<qint64>(qint64(row) + repeat, maxRows));
            } else if (name == u"table-header-rows") {
                ++headerDepth;
                ++depth;
            } else if (name == u"table-row-group" || name == u"table-rows" ||
                       name == u"table-columns" || name == u"table-column-group" ||
                       name == u"table-header-columns") {
                ++depth;
            } else {
                xml.skip();
            }
        }
        sortRows(sheet);
        return sheet;
    }

    void readRow(XmlPart& xml, const QString& sheetName, int row, const QString& rowStyle,
                 const QList<std::pair<int, QString>>& columnStyles, TableRow& cells, bool& allBold,
                 CellCounter& counter) {
        int column = 0;
        for (;;) {
            const auto token = xml.next();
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
            if (name == u"covered-table-cell") {
                xml.skip();
            } else {
                for (int depth = 1; depth > 0;) {
                    const auto t = xml.next();
                    if (t == QXmlStreamReader::EndElement) {
                        --depth;
                        continue;
                    }
                    if (t != QXmlStreamReader::StartElement) continue;
                    if (xml.xml.name() == u"p" || xml.xml.name() == u"h") {
                        if (paragraphs) text += u'\n';
                        paragraphs = true;
                        paragraphText(xml, text);
                    } else {
                        xml.skip(); // annotations, shapes, detective marks
                    }
                }
            }
            if (!paragraphs) text = stringValue;
            if (!text.isEmpty()) {
                if (column + qint64(repeat) > maxColumns)
                    outsideSheet(sheetName, QStringLiteral("%1%2")
                                                .arg(columnLetters(std::min(column, maxColumns)))
                                                .arg(row + 1));
                if (style.isEmpty()) style = rowStyle;
                if (style.isEmpty()) {
                    for (const auto& [first, columnStyle] : columnStyles) {
                        if (first <= column) style = columnStyle;
                    }
                }
                const bool bold = isBoldStyle(styles_, style);
                for (int k = 0; k < repeat; ++k) {
                    counter.add();
                    allBold = allBold && bold;
                    cells.cells +=
                        TableCell{column + k, text, {0, 0, cellName(sheetName, row, column + k)}};
                }
            }
            column = int(std::min<qint64>(qint64(column) + repeat, maxColumns));
        }
    }

    ZipArchive& archive_;
    QHash<QString, OdsStyle> styles_;
};

// ---------------------------------------------------------------- choosing the sheet

// Which sheet the user named: a name, or a number from 1.
bool isNamedSheet(const QString& wanted, int index, const QString& name) {
    bool number = false;
    const int n = wanted.toInt(&number);
    if (number && n == index + 1) return true;
    return name == wanted;
}

[[noreturn]] void noSuchSheet(const QString& wanted, const QStringList& names) {
    QStringList quoted;
    for (const QString& name : names)
        quoted += QStringLiteral("„%1“").arg(name);
    refuse(QStringLiteral("В работната книга няма лист „%1“.").arg(wanted),
           QStringLiteral("Листовете ѝ са %1; дайте името или номера (от 1) на листа с "
                          "--sheet.")
               .arg(quoted.join(QStringLiteral(", "))));
}

[[noreturn]] void noPair() {
    refuse(QStringLiteral("В работната книга няма лист с двойка фрази: на никой ред няма две "
                          "попълнени клетки."),
           QStringLiteral("Напишете лявата фраза и дясната фраза на един ред в две колони и "
                          "запишете книгата като .xlsx или .ods."));
}

struct Chosen {
    QString name;
    QList<TableRow> rows;
};

Chosen readXlsx(ZipArchive& archive, const ReadOptions& options) {
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    for (const Relationship& rel : relationships(archive, QStringLiteral(""))) {
        if (rel.type.endsWith(QLatin1StringView("/officeDocument"))) workbookPart = rel.target;
    }
    const XlsxBook book = xlsxBook(archive, workbookPart);
    QStringList names;
    for (const SheetRef& ref : book.sheets)
        names += ref.name;
    for (int i = 0; i < book.sheets.size(); ++i) {
        const SheetRef& ref = book.sheets[i];
        if (!options.list.sheet.isEmpty()) {
            if (!isNamedSheet(options.list.sheet, i, ref.name)) continue;
            return {ref.name, withHeaderStyle(XlsxSheetReader(archive, book, ref).read())};
        }
        Sheet sheet = XlsxSheetReader(archive, book, ref).read();
        if (holdsAPair(sheet.rows)) return {ref.name, withHeaderStyle(std::move(sheet))};
    }
    if (!options.list.sheet.isEmpty()) noSuchSheet(options.list.sheet, names);
    noPair();
}

Chosen readOds(ZipArchive& archive, const ReadOptions& options) {
    if (XmlPart manifest(archive, QStringLiteral("META-INF/manifest.xml")); manifest.exists()) {
        while (manifest.nextStart()) {
            if (manifest.xml.name() == u"encryption-data") ZipArchive::encrypted();
        }
    }
    QStringList names;
    OdsReader reader(archive);
    auto found = reader.read(
        [&](int index, const QString& name, const Sheet* sheet) {
            if (!options.list.sheet.isEmpty()) return isNamedSheet(options.list.sheet, index, name);
            return sheet == nullptr || holdsAPair(sheet->rows);
        },
        names);
    if (!found) {
        if (!options.list.sheet.isEmpty()) noSuchSheet(options.list.sheet, names);
        noPair();
    }
    return {found->name, withHeaderStyle(std::move(found->sheet))};
}

bool isOle(const QByteArray& bytes) {
    return bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

ReadResult read(const QByteArray& bytes, const ReadOptions& options) {
    if (isOle(bytes)) {
        // Excel keeps a workbook saved with a password in this container too.
        const QByteArray encryptionInfo = QStringLiteral("EncryptionInfo").toUtf8();
        QByteArray utf16Name;
        for (const char c : encryptionInfo) {
            utf16Name += c;
            utf16Name += '\0';
        }
        if (bytes.contains(utf16Name)) ZipArchive::encrypted();
        refuse(QStringLiteral("Това е работна книга в стария формат .xls, който програмата не "
                              "чете."),
               saveAsWorkbook());
    }
    ZipArchive archive(bytes);
    if (!archive.isOpen()) broken(QStringLiteral("архивът ѝ не може да се отвори"));
    Chosen chosen;
    QString format;
    if (archive.has(QStringLiteral("content.xml")) &&
        !archive.has(QStringLiteral("[Content_Types].xml"))) {
        format = QStringLiteral("работна книга .ods");
        chosen = readOds(archive, options);
    } else if (archive.has(QStringLiteral("[Content_Types].xml"))) {
        format = QStringLiteral("работна книга .xlsx");
        chosen = readXlsx(archive, options);
    } else {
        refuse(QStringLiteral("Файлът е архив (zip), но не е работна книга."),
               QStringLiteral("Отворете теста от самия файл .xlsx, .ods, .ziven, .csv или .txt, "
                              "а не от архив."));
    }
    ReadResult result = readTable(chosen.rows, options, ColumnNames::Letters, format);
    result.notes.prepend(QStringLiteral("лист „%1“").arg(chosen.name));
    return result;
}

} // namespace

bool looksLikeWorkbook(const QByteArray& bytes) {
    return bytes.startsWith("PK\x03\x04") || isOle(bytes);
}

ReadResult readWorkbook(const QByteArray& bytes, const ReadOptions& options) {
    try {
        return read(bytes, options);
    } catch (const Refusal& refusal) {
        return {std::nullopt, {refusal.problem}, {}};
    }
}
