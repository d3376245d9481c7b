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
    const XlsxBook book = readXlsxBook(archive);
    QStringList names;
    for (const XlsxSheetRef& ref : book.sheets)
        names += ref.name;
    for (int i = 0; i < book.sheets.size(); ++i) {
        const XlsxSheetRef& ref = book.sheets[i];
        if (!options.list.sheet.isEmpty()) {
            if (!isNamedSheet(options.list.sheet, i, ref.name)) continue;
            return {ref.name, readXlsxSheet(archive, book, ref).rowsWithHeaderStyle()};
        }
        WorkbookSheet sheet = readXlsxSheet(archive, book, ref);
        if (holdsAPair(sheet.rows())) return {ref.name, std::move(sheet).rowsWithHeaderStyle()};
    }
    if (!options.list.sheet.isEmpty()) noSuchSheet(options.list.sheet, names);
    noPair();
}

Chosen readOds(ZipArchive& archive, const ReadOptions& options) {
    QStringList names;
    auto found = readOdsSheet(
        archive,
        [&](int index, const QString& name, const WorkbookSheet* sheet) {
            if (!options.list.sheet.isEmpty()) return isNamedSheet(options.list.sheet, index, name);
            return sheet == nullptr || holdsAPair(sheet->rows());
        },
        names);
    if (!found) {
        if (!options.list.sheet.isEmpty()) noSuchSheet(options.list.sheet, names);
        noPair();
    }
    return {found->name, std::move(found->sheet).rowsWithHeaderStyle()};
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
