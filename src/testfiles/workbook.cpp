/*
 * Reads the pairs from a workbook. readWorkbook first refuses an OLE compound file, as encrypted
 * when the file holds the UTF-16 name "EncryptionInfo" and as a legacy .xls otherwise. It then
 * opens the bytes as zip, tells .ods from .xlsx by which parts the archive holds, and has readOds
 * or readXlsx pick one sheet. That sheet is the one --sheet names, or else the first for which
 * holdsAPair is true. The rows go to readTable with letter column names, and the sheet's name
 * leads the result's notes.
 */
#include "workbook.h"

#include "odsreader.h"
#include "table.h"
#include "workbookproblems.h"
#include "xlsxbook.h"
#include "xlsxsheetreader.h"
#include "ziparchive.h"

namespace {

// Which sheet the user named: a name, or a number from 1.
bool isNamedSheet(const QString& wanted, int index, const QString& name) {
    // A number is matched against the sheet's position; `index` counts from 0 and the user's
    // number from 1, so "2" matches index 1. When the position differs, the text is still compared
    // with the name, so a sheet named "2" anywhere matches as well.
    bool number = false;
    const int n = wanted.toInt(&number);
    if (number && n == index + 1) return true;
    return name == wanted;
}

Problem noSuchSheet(const QString& wanted, const QStringList& names) {
    QStringList quoted;
    for (const QString& name : names)
        quoted += QStringLiteral("„%1“").arg(name);
    return {{},
            QStringLiteral("В работната книга няма лист „%1“.").arg(wanted),
            QStringLiteral("Листовете ѝ са %1; дайте името или номера (от 1) на листа с "
                           "--sheet.")
                .arg(quoted.join(QStringLiteral(", ")))};
}

Problem noPair() {
    return {{},
            QStringLiteral("В работната книга няма лист с двойка фрази: на никой ред няма две "
                           "попълнени клетки."),
            QStringLiteral("Напишете лявата фраза и дясната фраза на един ред в две колони и "
                           "запишете книгата като .xlsx или .ods.")};
}

// The sheet picked and its rows, as readTable takes them.
struct Chosen {
    QString name;
    QList<TableRow> rows;
};

Outcome<Chosen, Problem> readXlsx(ZipArchive& archive, const ReadOptions& options) {
    const auto read = readXlsxBook(archive);
    if (!read) return read.error();
    const XlsxBook& book = *read;
    QStringList names;
    for (const XlsxSheetRef& ref : book.sheets)
        names += ref.name;
    // Sheets are tried in workbook order. With --sheet given, only the matching sheet is read;
    // otherwise each sheet is read in turn until one holds a pair, and a read error on any of them
    // ends the search.
    for (int i = 0; i < book.sheets.size(); ++i) {
        const XlsxSheetRef& ref = book.sheets[i];
        const bool named = !options.list.sheet.isEmpty();
        if (named && !isNamedSheet(options.list.sheet, i, ref.name)) continue;
        auto sheet = readXlsxSheet(archive, book, ref);
        if (!sheet) return sheet.error();
        WorkbookSheet& rows = *sheet;
        // A named sheet is taken even without a pair, so readTable reports what is wrong with its
        // rows.
        if (named || holdsAPair(rows.rows()))
            return Chosen{ref.name, std::move(rows).rowsWithHeaderStyle()};
    }
    if (!options.list.sheet.isEmpty()) return noSuchSheet(options.list.sheet, names);
    return noPair();
}

Outcome<Chosen, Problem> readOds(ZipArchive& archive, const ReadOptions& options) {
    QStringList names;
    auto read = readOdsSheet(
        archive,
        [&](int index, const QString& name, const WorkbookSheet* sheet) {
            // With --sheet given, only the name or position decides; otherwise the callback
            // answers true when it gets no sheet, and else whether the sheet holds a pair.
            if (!options.list.sheet.isEmpty()) return isNamedSheet(options.list.sheet, index, name);
            return sheet == nullptr || holdsAPair(sheet->rows());
        },
        names);
    if (!read) return read.error();
    std::optional<OdsSheet>& found = *read;
    // No sheet chosen: the names passed to readOdsSheet are what the no-such-sheet problem lists.
    if (!found) {
        if (!options.list.sheet.isEmpty()) return noSuchSheet(options.list.sheet, names);
        return noPair();
    }
    return Chosen{found->name, std::move(found->sheet).rowsWithHeaderStyle()};
}

bool isOle(const QByteArray& bytes) {
    // The fixed eight-byte signature at the start of every OLE compound file.
    return bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

ReadResult refused(Problem problem) {
    return QList<Problem>{std::move(problem)};
}

} // namespace

bool looksLikeWorkbook(const QByteArray& bytes) {
    return bytes.startsWith("PK\x03\x04") || isOle(bytes);
}

ReadResult readWorkbook(const QByteArray& bytes, const ReadOptions& options) {
    if (isOle(bytes)) {
        // Excel keeps a workbook saved with a password in this container too.
        const QByteArray encryptionInfo = QStringLiteral("EncryptionInfo").toUtf8();
        QByteArray utf16Name;
        for (const char c : encryptionInfo) {
            utf16Name += c;
            utf16Name += '\0';
        }
        if (bytes.contains(utf16Name)) return refused(encryptedWorkbook());
        return refused({{},
                        QStringLiteral("Това е работна книга в стария формат .xls, който "
                                       "програмата не чете."),
                        saveAsWorkbook()});
    }
    auto opened = ZipArchive::open(bytes);
    if (!opened) return refused(std::move(opened).error());
    ZipArchive& archive = *opened;
    // An archive with content.xml and no [Content_Types].xml is read as .ods; one with
    // [Content_Types].xml is read as .xlsx, even if it holds content.xml too.
    const bool isOds = archive.has(QStringLiteral("content.xml")) &&
                       !archive.has(QStringLiteral("[Content_Types].xml"));
    if (!isOds && !archive.has(QStringLiteral("[Content_Types].xml"))) {
        return refused({{},
                        QStringLiteral("Файлът е архив (zip), но не е работна книга."),
                        QStringLiteral("Отворете теста от самия файл .xlsx, .ods, .ziven, .csv "
                                       "или .txt, а не от архив.")});
    }
    const Outcome<Chosen, Problem> chosen =
        isOds ? readOds(archive, options) : readXlsx(archive, options);
    if (!chosen) return refused(chosen.error());
    ReadResult result = readTable(chosen->rows, options, ColumnNames::Letters,
                                  isOds ? QStringLiteral("работна книга .ods")
                                        : QStringLiteral("работна книга .xlsx"));
    // The sheet's name goes first among the notes, and only on success.
    if (result) result->notes.prepend(QStringLiteral("лист „%1“").arg(chosen->name));
    return result;
}
