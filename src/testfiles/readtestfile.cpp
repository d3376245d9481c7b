/*
 * Reads any test file into a ReadResult. Workbooks go to readWorkbook; other files are decoded to
 * UTF-8, matched to an entry of the formats table, read by that entry's reader and checked with
 * checkTest. Problems from any stage come back sorted by place. Notes record the encoding used,
 * and remarks warn when hand-written text was read from a guessed code page.
 */
#include "readtestfile.h"

#include "checks.h"
#include "delimited.h"
#include "gift.h"
#include "moodlexml.h"
#include "ownformat.h"
#include "problems.h"
#include "table.h"
#include "textbytes.h"
#include "textencoding.h"
#include "workbook.h"

#include <QStringList>

namespace {

using ContentSign = bool (*)(const QByteArray& bytes);
using LooseSign = bool (*)(const QByteArray& bytes, const QString& fileName);
using Reader = ReadResult (*)(const QByteArray& bytes, const ReadOptions& options,
                              const FileLookup& files);

// A format is known first by a sure sign in its content, then by its file
// extension, then by a loose sign in the content (which may weigh the name).
struct Format {
    // Shown to the user in the list of known formats and in the UTF-8 message.
    const char* name;
    ContentSign sureSign;
    const char* extensions; // separated by spaces
    LooseSign looseSign;
    Reader read;
    // Lists, GIFT and the own format come from any editor or spreadsheet in
    // any encoding; XML names its own.
    bool utf8Only;
};

// The formats the program reads, in the order they are tried.
const Format formats[] = {
    {".ziven", looksLikeOwnFormat, ".ziven", nullptr, readOwnFormat, false},
    {"Moodle XML", looksLikeMoodleXml, ".xml", nullptr,
     [](const QByteArray& bytes, const ReadOptions& options, const FileLookup&) {
         // The lambda drops the FileLookup so the reader fits the Reader type; a captureless
         // lambda converts to that function pointer.
         return readMoodleXml(bytes, options);
     },
     true},
    {"GIFT", nullptr, ".gift", looksLikeGift,
     [](const QByteArray& bytes, const ReadOptions& options, const FileLookup&) {
         return readGift(bytes, options);
     },
     false},
    {"текст с табулации или запетаи (.csv, .tsv)", nullptr, ".csv .tsv .tab",
     [](const QByteArray& bytes, const QString&) { return looksLikeDelimitedText(bytes); },
     [](const QByteArray& bytes, const ReadOptions& options, const FileLookup&) {
         return readDelimitedText(bytes, options);
     },
     false},
};

// Each pass checks every format before the next kind of evidence is weighed. A .csv file whose
// content carries the own format's sure sign is still read as the own format.
const Format* formatOf(const QByteArray& bytes, const QString& fileName) {
    for (const Format& format : formats) {
        if (format.sureSign != nullptr && format.sureSign(bytes)) return &format;
    }
    for (const Format& format : formats) {
        for (const auto extension : QLatin1String(format.extensions).tokenize(u' ')) {
            if (fileName.endsWith(extension, Qt::CaseInsensitive)) return &format;
        }
    }
    for (const Format& format : formats) {
        if (format.looseSign != nullptr && format.looseSign(bytes, fileName)) return &format;
    }
    return nullptr;
}

Problem unknownFormat() {
    QStringList names;
    for (const Format& format : formats)
        names += QString::fromUtf8(format.name);
    // Workbooks never reach formatOf, because read sends them to readWorkbook first, so they are
    // named here by hand.
    names += QStringLiteral("работна книга (.xlsx, .ods)");
    return {{},
            QStringLiteral("Не е ясно в какъв формат е файлът."),
            QStringLiteral("Програмата чете тестове във формат %1. Проверете дали е избран "
                           "правилният файл.")
                .arg(names.join(QStringLiteral(", ")))};
}

// Delimited text must stay the last entry of formats, as readText tells it apart by this address.
const Format& delimitedFormat = formats[std::size(formats) - 1];

Problem encodingAssumed(const QString& encoding) {
    return {{},
            QStringLiteral("Файлът не е в кодиране UTF-8; прочетен е като %1.").arg(encoding),
            QStringLiteral("Ако буквите в теста изглеждат объркани, посочете кодирането с "
                           "--encoding. За да няма съмнение, запишете файла в UTF-8 (в текстов "
                           "редактор: „Запиши като“ → кодиране UTF-8).")};
}

// Reads a text format: decoded to UTF-8 first, from whatever encoding it is in.
ReadResult readText(const QByteArray& bytes, const ReadOptions& options, const FileLookup& files) {
    // The version key is ASCII, and so the same in every code page.
    const TextWriter writer = looksLikeOwnFormat(bytes) || looksLikeGift(bytes, options.fileName)
                                  ? TextWriter::Editor
                                  : TextWriter::Spreadsheet;
    Outcome<TextInUtf8, Problem> decoded = toUtf8Text(bytes, options.list.encoding, writer);
    if (!decoded) return QList<Problem>{std::move(decoded).error()};
    const TextInUtf8& text = *decoded;
    // The format is told from the decoded bytes, so sure and loose signs only ever see UTF-8.
    const Format* format = formatOf(text.bytes, options.fileName);
    if (format == nullptr) return QList<Problem>{unknownFormat()};
    if (format->utf8Only && text.encoding != QLatin1String("UTF-8")) {
        // A problem textBytesProblem finds in the raw bytes is reported in preference to the
        // encoding message.
        if (auto problem = textBytesProblem(bytes)) return QList<Problem>{*problem};
        return QList<Problem>{{{},
                               QStringLiteral("Файлът във формат %1 трябва да е в кодиране UTF-8.")
                                   .arg(QString::fromUtf8(format->name)),
                               QStringLiteral("Запишете го отново в кодиране UTF-8.")}};
    }
    ReadResult result = format->read(text.bytes, options, files);
    if (!result) return result;
    const bool utf8 = text.encoding == QLatin1String("UTF-8");
    // Delimited text always records its encoding, even UTF-8; other formats record it only when it
    // is not UTF-8.
    if (format == &delimitedFormat || !utf8)
        result->notes += QStringLiteral("кодиране %1").arg(text.encoding);
    // A spreadsheet writes lists in its code page as a matter of course;
    // text written by hand in another encoding is worth a word.
    const bool guessed = options.list.encoding.isEmpty() && !text.encoding.startsWith(u"UTF-16");
    // Only a non-delimited format read from a code page nobody named gets the remark. GIFT
    // detected as a legacy code page gets it; the same file given with --encoding, or found to be
    // UTF-16, does not.
    if (format != &delimitedFormat && !utf8 && guessed)
        result->remarks += encodingAssumed(text.encoding);
    return result;
}

ReadResult read(const QByteArray& bytes, const ReadOptions& options, const FileLookup& files) {
    // Files over maxTestFileBytes are refused before any decoding or unpacking, with the problem
    // textBytesProblem gives for them.
    if (bytes.size() > maxTestFileBytes) return QList<Problem>{*textBytesProblem(bytes)};
    ReadResult result =
        looksLikeWorkbook(bytes) ? readWorkbook(bytes, options) : readText(bytes, options, files);
    // A test that reads without problems is still checked; a failed read keeps its own problems
    // and is not checked.
    QList<Problem> problems = result ? checkTest(result->test) : std::move(result).error();
    if (result && problems.isEmpty()) return result;
    // Reached only when reading failed yet gave no problem, so the user still gets a reason.
    if (problems.isEmpty()) {
        problems += {{},
                     QStringLiteral("Файлът не съдържа тест."),
                     QStringLiteral("Проверете дали е избран правилният файл.")};
    }
    sortByPlace(problems);
    return problems;
}

} // namespace

ReadResult readTestFile(const QByteArray& bytes, const ReadOptions& options,
                        const FileLookup& files) {
    // Exceptions from any reader, such as std::bad_alloc on a huge or broken file, end as one
    // problem instead of leaving this function.
    try {
        return read(bytes, options, files);
    } catch (const std::exception&) {
        return QList<Problem>{{{},
                               QStringLiteral("Файлът не можа да бъде прочетен докрай: не стигна "
                                              "паметта или той е повреден."),
                               QStringLiteral("Затворете други програми и опитайте пак; ако не "
                                              "помогне, проверете файла.")}};
    }
}

std::optional<Problem> listChoiceProblem(const ListChoice& choice) {
    // The checks stop at the first problem, so a bad --columns hides a bad --header.
    if (auto problem = columnsChoiceProblem(choice.columns)) return problem;
    if (auto problem = headerChoiceProblem(choice.header)) return problem;
    if (auto problem = separatorChoiceProblem(choice.separator)) return problem;
    return encodingChoiceProblem(choice.encoding);
}
