/*
 * Reads the parts of an .xlsx package that every sheet depends on. readXlsxBook follows the
 * package relationships to the workbook part and lists its worksheets through the workbook's
 * relationships. It then loads the styles and shared strings those relationships name, falling
 * back to names beside the workbook part. Each reader walks an XmlPart and returns its problem
 * when the part stopped early, and a missing styles or strings part gives an empty list.
 */
#include "xlsxbook.h"

#include "textbytes.h"
#include "workbookproblems.h"
#include "workbooksheet.h"
#include "xmlpart.h"

#include <QDir>

namespace {

const QLatin1StringView worksheetType("/worksheet");

// "xl/workbook.xml" gives "xl/"; a name without a slash, such as the package's "", gives an empty
// folder.
QString folderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

Outcome<QList<XlsxCellStyle>, Problem> cellStyles(ZipArchive& archive, const QString& part) {
    QHash<int, QString> formats;
    QList<bool> boldFonts;
    QList<XlsxCellStyle> styles;
    XmlPart xml(archive, part);
    if (!xml.exists()) return styles;
    bool inCellXfs = false;
    // A <font> counts only inside <fonts>, so a font found outside it does not shift the indexes
    // that fontId refers to. Fonts are indexed in their order, and each starts non-bold.
    bool inFonts = false;
    while (!xml.atEnd()) {
        const auto token = xml.next();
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
            // A <b> with no val means bold, as do val "1" and "true"; any other val clears it.
            boldFonts.back() = val.isEmpty() || val == u"1" || val == u"true";
        } else if (name == u"cellXfs") {
            inCellXfs = true;
        } else if (name == u"xf" && inCellXfs) {
            const int format = xml.attribute(QLatin1StringView("numFmtId")).toInt();
            const int font = xml.attribute(QLatin1StringView("fontId")).toInt();
            styles += XlsxCellStyle{kindOfFormat(format, formats.value(format)),
                                    font >= 0 && font < boldFonts.size() && boldFonts[font]};
        }
    }
    if (xml.problem()) return *xml.problem();
    return styles;
}

Outcome<QStringList, Problem> sharedStrings(ZipArchive& archive, const QString& part) {
    QStringList strings;
    XmlPart xml(archive, part);
    if (!xml.exists()) return strings;
    qsizetype characters = 0;
    while (xml.nextStart()) {
        if (xml.xml.name() != u"si") continue;
        strings += stringItem(xml);
        characters += strings.back().size();
        // Stops reading once there are more than four times maxSheetCells strings (397204) or more
        // characters than a quarter of maxTestFileBytes.
        if (strings.size() > maxSheetCells * 4 || characters > maxTestFileBytes / 4) {
            return Problem{{},
                           QStringLiteral("Работната книга има повече текстове, отколкото тест "
                                          "може да има."),
                           QStringLiteral("Проверете дали е избран правилният файл; разделете "
                                          "теста на няколко работни книги.")};
        }
    }
    if (xml.problem()) return *xml.problem();
    return strings;
}

} // namespace

Outcome<Relationships, Problem> relationships(ZipArchive& archive, const QString& part) {
    Relationships result;
    // The relationships of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels"; the package's
    // own, for part "", are in "_rels/.rels".
    XmlPart rels(archive, folderOf(part) + QStringLiteral("_rels/") +
                              part.mid(folderOf(part).size()) + QStringLiteral(".rels"));
    if (!rels.exists()) return result;
    while (rels.nextStart()) {
        if (rels.xml.name() != u"Relationship") continue;
        // External targets are not parts of the archive, so they are left out.
        if (rels.attribute(QLatin1StringView("TargetMode")) == u"External") continue;
        const QString target = rels.attribute(QLatin1StringView("Target")).toString();
        // A leading slash makes the target relative to the package root. Otherwise it is resolved
        // against the part's folder: "worksheets/sheet1.xml" from "xl/workbook.xml" gives
        // "xl/worksheets/sheet1.xml", and cleanPath folds "..".
        const QString resolved =
            target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(folderOf(part) + target);
        result.insert(rels.attribute(QLatin1StringView("Id")).toString(),
                      {rels.attribute(QLatin1StringView("Type")).toString(), resolved});
    }
    if (rels.problem()) return *rels.problem();
    return result;
}

QString unescapedExcelText(QString text) {
    if (text.contains(u"_x")) {
        QString result;
        result.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Needs i + 6 inside the text: "_x000D_" spans i to i + 6, with four hex digits
            // between. When the digits do not parse, only the underscore is copied and scanning
            // goes on.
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
    // Runs after the escapes so that an escaped carriage return (_x000D_) also ends up as '\n'.
    // CRLF is replaced first, so it gives one '\n', not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString stringItem(XmlPart& part) {
    QString text;
    // depth counts the open elements, starting at 1 for the <si> or <is> itself. text() and skip()
    // consume their own end tags, so only runs such as <r> raise depth, and the item's own end tag
    // brings it to 0.
    for (int depth = 1; depth > 0 && !part.atEnd();) {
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

Outcome<XlsxBook, Problem> readXlsxBook(ZipArchive& archive) {
    const auto packageRels = relationships(archive, QStringLiteral(""));
    if (!packageRels) return packageRels.error();
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    // Without an officeDocument relationship the usual part name is kept; with several, whichever
    // the hash yields last wins.
    for (const Relationship& rel : *packageRels) {
        if (rel.type.endsWith(QLatin1StringView("/officeDocument"))) workbookPart = rel.target;
    }
    XlsxBook book;
    const auto workbookRels = relationships(archive, workbookPart);
    if (!workbookRels) return workbookRels.error();
    const Relationships& rels = *workbookRels;
    XmlPart xml(archive, workbookPart);
    if (!xml.exists()) return brokenWorkbook(QStringLiteral("липсва %1").arg(workbookPart));
    while (xml.nextStart()) {
        const QStringView name = xml.xml.name();
        if (name == u"workbookPr") {
            const QStringView date1904 = xml.attribute(QLatin1StringView("date1904"));
            book.date1904 = date1904 == u"1" || date1904 == u"true";
        } else if (name == u"sheet") {
            // attribute() matches the local name, so this reads r:id. An unknown id gives an empty
            // Relationship, whose type does not end in worksheetType.
            const Relationship rel = rels.value(xml.attribute(QLatin1StringView("id")).toString());
            if (!rel.type.endsWith(worksheetType)) continue; // a chart or dialog sheet
            book.sheets += {xml.attribute(QLatin1StringView("name")).toString(), rel.target};
        }
    }
    if (xml.problem()) return *xml.problem();
    // These names beside the workbook part are used when its relationships name no styles or
    // shared-strings part.
    QString stylesPart = folderOf(workbookPart) + QStringLiteral("styles.xml");
    QString stringsPart = folderOf(workbookPart) + QStringLiteral("sharedStrings.xml");
    for (const Relationship& rel : rels) {
        if (rel.type.endsWith(QLatin1StringView("/styles"))) stylesPart = rel.target;
        if (rel.type.endsWith(QLatin1StringView("/sharedStrings"))) stringsPart = rel.target;
    }
    auto styles = cellStyles(archive, stylesPart);
    if (!styles) return styles.error();
    book.styles = std::move(*styles);
    auto strings = sharedStrings(archive, stringsPart);
    if (!strings) return strings.error();
    book.strings = std::move(*strings);
    return book;
}
