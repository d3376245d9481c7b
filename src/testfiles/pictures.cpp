/*
 * Turns a picture name from a test into checked picture bytes, then checks an SVG for anything it
 * pulls from outside its own file. PictureFinder::find rejects empty names and names that leave
 * the test folder. It reads each remaining name once through files_ and keeps the result, failures
 * included, in read_. It counts the bytes of successful reads in bytesRead_, so all pictures
 * together stay under maxPicturesBytes and each one under maxPictureBytes. It maps a failed read
 * to a Problem and finally sniffs the bytes for PNG, JPEG or SVG. svgProblem takes the PictureFile
 * that find returns.
 */
#include "pictures.h"

#include <QDir>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// The PNG signature and the JPEG start-of-image marker are tested first. A file whose "<svg" lies
// past its first 4096 bytes is not taken as a picture.
bool isPicture(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1A\n") || bytes.startsWith("\xFF\xD8\xFF")) return true;
    // SVG is XML text: its root element comes after an optional prolog,
    // comments and a document type.
    return bytes.left(4096).contains("<svg");
}

// A test is a folder that travels whole to the pupils' computers: a picture
// named by an absolute path or through ".." would be left behind, or would
// show a file of whoever opens the test. A link inside the folder may point
// elsewhere: whoever put it there meant it.
bool leavesFolder(const QString& name) {
    // Splitting on "/" means ".." counts only as a whole part: "a/../b" leaves the folder, while
    // "a..b" does not.
    if (QDir::isAbsolutePath(name)) return true;
    const QStringList parts = name.split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".."));
}

// Whole MiB, rounded down by integer division.
QString megabytes(qsizetype bytes) {
    return QString::number(bytes / (1024 * 1024));
}

} // namespace

Outcome<PictureFile, Problem> PictureFinder::find(const QString& name, const SourcePlace& place) {
    // A name of spaces alone counts as empty too.
    if (name.trimmed().isEmpty()) {
        return Problem{place, QStringLiteral("Името на картинката е празно."),
                       QStringLiteral("Напишете името на файла ѝ или махнете реда с picture.")};
    }
    if (leavesFolder(name)) {
        return Problem{place, QStringLiteral("Картинката „%1“ е извън папката на теста.").arg(name),
                       QStringLiteral("Сложете я в папката на теста (или в папка в нея) и "
                                      "напишете пътя спрямо тази папка, без „/“ в началото и "
                                      "без „..“.")};
    }
    // A name already looked up is not read again. Its stored result is reused and its bytes are
    // counted toward the total only once.
    auto found = read_.find(name);
    bool overTotal = false;
    if (found == read_.end()) {
        // The read limit is the smaller of the single-picture limit and what is left of the total.
        // With limits of 10 and 50 MiB and 45 MiB already read, room is 5 MiB.
        const qsizetype room = std::min(maxPictureBytes, maxPicturesBytes - bytesRead_);
        NamedFile file = files_.read(name, room);
        if (file.status == NamedFile::Status::Read) bytesRead_ += file.bytes.size();
        // TooLarge with room below the single-picture limit means the total, not the picture
        // alone, was exceeded, and the message says so.
        overTotal = file.status == NamedFile::Status::TooLarge && room < maxPictureBytes;
        found = read_.insert(name, std::move(file));
    }
    switch (found->status) {
    case NamedFile::Status::Read:
        break;
    case NamedFile::Status::Missing:
        return Problem{place,
                       QStringLiteral("Картинката „%1“ не е намерена до файла на теста.").arg(name),
                       QStringLiteral("Сложете я в папката на теста или поправете името "
                                      "(пътят е спрямо тази папка).")};
    case NamedFile::Status::NotAFile:
        return Problem{place,
                       QStringLiteral("„%1“ не е файл с картинка, а папка, устройство или "
                                      "системен файл.")
                           .arg(name),
                       QStringLiteral("Посочете файла на картинката в папката на теста.")};
    case NamedFile::Status::TooLarge:
        if (overTotal) {
            return Problem{place,
                           QStringLiteral("С картинката „%1“ картините на теста стават повече "
                                          "от %2 MiB.")
                               .arg(name, megabytes(maxPicturesBytes)),
                           QStringLiteral("Намалете картините в програма за снимки (например до "
                                          "1600 × 1200 точки) или ползвайте по-малко различни "
                                          "картини.")};
        }
        return Problem{place,
                       QStringLiteral("Файлът на картинката „%1“ е по-голям от %2 MiB.")
                           .arg(name, megabytes(maxPictureBytes)),
                       QStringLiteral("Намалете картината в програма за снимки (например до "
                                      "1600 × 1200 точки) и я запишете отново.")};
    case NamedFile::Status::Unreadable:
        return Problem{place,
                       QStringLiteral("Файлът на картинката „%1“ не може да се прочете.").arg(name),
                       QStringLiteral("Проверете правата за четене на файла.")};
    }
    // The test goes by content alone, after all the read checks, so the name's extension plays no
    // part.
    if (!isPicture(found->bytes)) {
        return Problem{
            place,
            QStringLiteral("Файлът „%1“ не е картинка във формат PNG, JPEG или SVG.").arg(name),
            QStringLiteral("Запишете картинката като PNG или JPEG.")};
    }
    return PictureFile{name, found->bytes, place};
}

namespace {

// What in an SVG reaches outside it, said as the end of a sentence that
// names the picture, or where it is not well-formed XML (an empty text);
// nothing when it is self-contained.
std::optional<QString> outsideReference(QXmlStreamReader& xml) {
    // As the SVG renderer reads it: "xlink:href" is a name with a colon, so
    // a picture need not declare the prefix.
    xml.setNamespaceProcessing(false);
    // Stops at the first outside reference found. On malformed XML readNext yields Invalid and
    // atEnd turns true, so the loop ends and returns nothing; the caller then asks hasError.
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            for (const QXmlStreamEntityDeclaration& entity : xml.entityDeclarations()) {
                // An entity with neither a system nor a public identifier holds its text inline
                // and is allowed. For the others, the message names the system identifier when
                // there is one.
                if (entity.systemId().isEmpty() && entity.publicId().isEmpty()) continue;
                return QStringLiteral("взима „%1“ от друг файл чрез определението на "
                                      "типа на документа")
                    .arg(entity.systemId().isEmpty() ? entity.publicId() : entity.systemId());
            }
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (xml.processingInstructionTarget() == u"xml-stylesheet")
                return QStringLiteral("взима стила си от друг файл (xml-stylesheet)");
            break;
        case QXmlStreamReader::StartElement:
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                const QStringView name = attribute.qualifiedName();
                // With namespace processing off, the qualified name keeps its prefix as written,
                // so xlink:href and any other prefix ending in :href are caught. Links to "#"
                // fragments of the same file and "data:" URLs, in any case, are allowed. Anything
                // else, such as "image.png", is reported, cut to 200 characters.
                if (name != u"href" && !name.endsWith(u":href")) continue;
                const QStringView link = attribute.value().trimmed();
                if (link.startsWith(u'#') || link.startsWith(u"data:", Qt::CaseInsensitive))
                    continue;
                return QStringLiteral("сочи „%1“ извън себе си").arg(link.left(200));
            }
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Problem> svgProblem(const PictureFile& picture) {
    // PNG and JPEG have nothing to check; anything else is read as SVG XML.
    if (picture.bytes.startsWith("\x89PNG") || picture.bytes.startsWith("\xFF\xD8\xFF"))
        return std::nullopt;
    QXmlStreamReader xml(picture.bytes);
    // References are checked before XML errors, so one that comes before the point of an error is
    // reported even in a malformed file.
    if (const std::optional<QString> reference = outsideReference(xml)) {
        return Problem{picture.place,
                       QStringLiteral("Картинката „%1“ (SVG) %2.").arg(picture.name, *reference),
                       QStringLiteral("Картинката трябва да е цялата в своя файл: вградете "
                                      "нужното в него (в програмата за рисуване: „вграждане“ "
                                      "вместо „връзка“) или я запишете като PNG.")};
    }
    // The line and column are those where the reader stopped, counted in the picture's own file,
    // not in the test.
    if (xml.hasError()) {
        return Problem{picture.place,
                       QStringLiteral("Картинката „%1“ (SVG) не е правилен XML: грешка на ред %2, "
                                      "знак %3 от файла ѝ.")
                           .arg(picture.name)
                           .arg(xml.lineNumber())
                           .arg(xml.columnNumber()),
                       QStringLiteral("Запишете картинката отново от програмата за рисуване или "
                                      "я запишете като PNG.")};
    }
    return std::nullopt;
}
