#include "workbook.h"

#include "odsreader.h"
#include "table.h"
#include "workbookproblems.h"
#include "xlsxbook.h"
#include "xlsxsheetreader.h"
#include "ziparchive.h"

#include <variant>

namespace {

// Which sheet the user named: a name, or a number from 1.
bool isNamedSheet(const QString& wanted, int index, const QString& name) {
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

struct Chosen {
    QString name;
    QList<TableRow> rows;
};

std::variant<Chosen, Problem> readXlsx(ZipArchive& archive, const ReadOptions& options) {
    const auto read = readXlsxBook(archive);
    if (const Problem* problem = std::get_if<Problem>(&read)) return *problem;
    const XlsxBook& book = std::get<XlsxBook>(read);
    QStringList names;
    for (const XlsxSheetRef& ref : book.sheets)
        names += ref.name;
    for (int i = 0; i < book.sheets.size(); ++i) {
        const XlsxSheetRef& ref = book.sheets[i];
        const bool named = !options.list.sheet.isEmpty();
        if (named && !isNamedSheet(options.list.sheet, i, ref.name)) continue;
        auto sheet = readXlsxSheet(archive, book, ref);
        if (const Problem* problem = std::get_if<Problem>(&sheet)) return *problem;
        WorkbookSheet& rows = std::get<WorkbookSheet>(sheet);
        if (named || holdsAPair(rows.rows()))
            return Chosen{ref.name, std::move(rows).rowsWithHeaderStyle()};
    }
    if (!options.list.sheet.isEmpty()) return noSuchSheet(options.list.sheet, names);
    return noPair();
}

std::variant<Chosen, Problem> readOds(ZipArchive& archive, const ReadOptions& options) {
    QStringList names;
    auto read = readOdsSheet(
        archive,
        [&](int index, const QString& name, const WorkbookSheet* sheet) {
            if (!options.list.sheet.isEmpty()) return isNamedSheet(options.list.sheet, index, name);
            return sheet == nullptr || holdsAPair(sheet->rows());
        },
        names);
    if (const Problem* problem = std::get_if<Problem>(&read)) return *problem;
    std::optional<OdsSheet>& found = std::get<std::optional<OdsSheet>>(read);
    if (!found) {
        if (!options.list.sheet.isEmpty()) return noSuchSheet(options.list.sheet, names);
        return noPair();
    }
    return Chosen{found->name, std::move(found->sheet).rowsWithHeaderStyle()};
}

bool isOle(const QByteArray& bytes) {
    return bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

ReadResult refused(Problem problem) {
    return {std::nullopt, {std::move(problem)}, {}};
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
    if (Problem* problem = std::get_if<Problem>(&opened)) return refused(std::move(*problem));
    ZipArchive& archive = std::get<ZipArchive>(opened);
    std::variant<Chosen, Problem> chosen;
    QString format;
    if (archive.has(QStringLiteral("content.xml")) &&
        !archive.has(QStringLiteral("[Content_Types].xml"))) {
        format = QStringLiteral("работна книга .ods");
        chosen = readOds(archive, options);
    } else if (archive.has(QStringLiteral("[Content_Types].xml"))) {
        format = QStringLiteral("работна книга .xlsx");
        chosen = readXlsx(archive, options);
    } else {
        return refused({{},
                        QStringLiteral("Файлът е архив (zip), но не е работна книга."),
                        QStringLiteral("Отворете теста от самия файл .xlsx, .ods, .ziven, .csv "
                                       "или .txt, а не от архив.")});
    }
    if (Problem* problem = std::get_if<Problem>(&chosen)) return refused(std::move(*problem));
    const Chosen& sheet = std::get<Chosen>(chosen);
    ReadResult result = readTable(sheet.rows, options, ColumnNames::Letters, format);
    result.notes.prepend(QStringLiteral("лист „%1“").arg(sheet.name));
    return result;
}
