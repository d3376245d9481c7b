/*
 * Reads a Moodle XML quiz export and builds one matching test from it. looksLikeMoodleXml checks
 * only the prologue, for a <quiz> root. readMoodleXml runs a QuizParser over the bytes, which
 * refuses a document type declaration, gathers the matching questions with their texts and
 * embedded files, and records the display names of the other question kinds. chooseAmong then
 * picks one matching question. TestBuilder turns that question's subquestions into pairs,
 * resolving "@@PLUGINFILE@@" image sources to base64-decoded embedded files. Parse problems stop
 * before a question is chosen, and build problems are returned instead of the test.
 */
#include "testfiles/moodlexml.h"

#include "testfiles/htmltext.h"
#include "testfiles/questionchoice.h"

#include <QHash>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

// Image sources with this prefix refer to files embedded in the export; embeddedPicture keeps its
// final '/' as the start of the folder path.
constexpr QStringView pluginFilePrefix = u"@@PLUGINFILE@@/";

struct EmbeddedFile {
    // folderPath normalises the folder, so that path followed by name forms the key that image
    // sources are matched against.
    QString path; // the folder, "/" at both ends
    QString name;
    QString encoding;
    QString data;
    SourcePlace place;
};

struct MarkedText {
    QString text;
    TextFormat format = TextFormat::Html;
    SourcePlace place; // where the text itself starts
};

struct Subquestion {
    MarkedText text;
    QString answer;
    SourcePlace answerPlace;
    QList<EmbeddedFile> files;
};

struct MatchingQuestion {
    QString name;
    SourcePlace place;
    MarkedText questionText;
    QList<EmbeddedFile> questionFiles;
    QList<Subquestion> subquestions;
};

struct Quiz {
    QList<MatchingQuestion> matching;
    QStringList otherKinds;
};

// A missing or unknown format attribute is read as HTML.
TextFormat textFormat(QStringView attribute) {
    if (attribute == u"moodle_auto_format") return TextFormat::MoodleAuto;
    if (attribute == u"plain_text") return TextFormat::Plain;
    if (attribute == u"markdown") return TextFormat::Markdown;
    return TextFormat::Html;
}

// Unlisted types are shown as type="…" with the raw attribute value.
QString kindName(const QString& type) {
    static const struct {
        QStringView type;
        QStringView name;
    } names[] = {
        {u"multichoice", u"избираем отговор"},
        {u"truefalse", u"вярно/невярно"},
        {u"shortanswer", u"кратък отговор"},
        {u"numerical", u"числов отговор"},
        {u"essay", u"есе"},
        {u"description", u"описание"},
        {u"multianswer", u"вградени отговори"},
        {u"calculated", u"изчисляем"},
        {u"calculatedsimple", u"изчисляем"},
        {u"calculatedmulti", u"изчисляем"},
        {u"randomsamatch", u"случайно съчетаване"},
        {u"ddwtos", u"плъзгане в текст"},
        {u"gapselect", u"избор на липсващи думи"},
    };
    for (const auto& entry : names) {
        if (entry.type == type) return entry.name.toString();
    }
    return QStringLiteral("type=\"%1\"").arg(type);
}

// "" becomes "/", and "img" becomes "/img/".
QString folderPath(QString path) {
    if (!path.startsWith(u'/')) path.prepend(u'/');
    if (!path.endsWith(u'/')) path += u'/';
    return path;
}

// Where bytes[index] stands. The prologue is all this is asked about, and it
// is ASCII in every encoding an XML file may declare.
SourcePlace placeInBytes(const QByteArray& bytes, qsizetype index) {
    SourcePlace place{1, 1, {}};
    for (qsizetype i = 0; i < index; ++i) {
        if (bytes[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else if ((uchar(bytes[i]) & 0xC0) != 0x80) {
            ++place.column; // a UTF-8 continuation byte starts no character
        }
    }
    return place;
}

// Walks the document. Places of elements are those of the '>' that ends their
// start tag: the reader knows where a token ends, not where it began.
class QuizParser {
public:
    // Only a reference to bytes is kept; the array must outlive the parser, and the reader reads
    // from that array.
    explicit QuizParser(const QByteArray& bytes) : bytes(bytes), xml(bytes) {}

    Quiz parse() {
        Quiz quiz;
        // The first start element must be <quiz>, and readQuiz consumes it entirely; any tokens
        // after it are read until the end, so a reader error is still noticed.
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            // The document is refused as soon as a document type declaration appears, before any
            // element is read.
            if (token == QXmlStreamReader::DTD) {
                refuseDtd();
                return quiz;
            }
            if (token != QXmlStreamReader::StartElement) continue;
            if (xml.name() != u"quiz") {
                problems << Problem{
                    tagEnd(),
                    QStringLiteral("Файлът не е тест във формат Moodle XML: първият му елемент е "
                                   "<%1>, а не <quiz>.")
                        .arg(xml.name()),
                    QStringLiteral("Изнесете въпросите от банката с въпроси във формат Moodle XML "
                                   "и отворете получения файл.")};
                return quiz;
            }
            readQuiz(quiz);
        }
        // A reader error is reported even when questions were already read, and readMoodleXml then
        // returns only problems.
        if (xml.hasError()) {
            problems << Problem{{int(xml.lineNumber()), int(xml.columnNumber()), {}},
                                QStringLiteral("XML файлът е повреден на ред %1, колона %2: %3")
                                    .arg(xml.lineNumber())
                                    .arg(xml.columnNumber())
                                    .arg(xml.errorString()),
                                QStringLiteral("Поправете файла на това място в текстов редактор "
                                               "или го изнесете отново.")};
        }
        return quiz;
    }

    QList<Problem> problems;

private:
    // Moves to the next child element of the current one; false at its end.
    bool nextChild() {
        // Text, comments and other tokens between children are passed over. Every caller's "while
        // (nextChild())" loop consumes its element's end tag. Each child handler must therefore
        // read through its own end tag, with skipCurrentElement or a nested loop, or the parent
        // would stop early.
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) return true;
            if (token == QXmlStreamReader::EndElement) return false;
        }
        return false;
    }

    // The reader's position just after the '>' of the start tag; afterTag is one column further
    // on, where the content begins.
    SourcePlace tagEnd() const { return {int(xml.lineNumber()), int(xml.columnNumber()), {}}; }
    SourcePlace afterTag() const {
        return {int(xml.lineNumber()), int(xml.columnNumber()) + 1, {}};
    }

    void refuseDtd() {
        // The search in the raw bytes is case-sensitive; when it finds nothing, the reader's
        // current position is used instead.
        const qsizetype doctype = bytes.indexOf("<!DOCTYPE");
        problems << Problem{
            doctype < 0 ? tagEnd() : placeInBytes(bytes, doctype),
            QStringLiteral("Файлът съдържа определение на типа на документа (<!DOCTYPE …>). "
                           "Такива файлове не се отварят, защото могат да скрият огромно или "
                           "външно съдържание."),
            QStringLiteral("Махнете частта <!DOCTYPE …> от началото на файла или го изнесете "
                           "отново от банката с въпроси.")};
    }

    void readQuiz(Quiz& quiz) {
        while (nextChild()) {
            if (xml.name() != u"question") {
                xml.skipCurrentElement();
                continue;
            }
            const QString type = xml.attributes().value(QLatin1StringView("type")).toString();
            if (type == u"matching") {
                quiz.matching << readMatching();
            } else {
                // Category entries are not questions and are not counted. Every other kind is
                // passed, by its display name, to chooseAmong.
                if (type != u"category") quiz.otherKinds << kindName(type);
                xml.skipCurrentElement();
            }
        }
    }

    MatchingQuestion readMatching() {
        MatchingQuestion question;
        question.place = tagEnd();
        while (nextChild()) {
            if (xml.name() == u"name") {
                // The name's text is read as plain text and put on one line. Files inside the name
                // are discarded.
                while (nextChild()) {
                    if (xml.name() == u"text") {
                        QList<EmbeddedFile> ignored;
                        question.name =
                            phraseText(markupToText(readText(ignored).text, TextFormat::Plain));
                    } else {
                        xml.skipCurrentElement();
                    }
                }
            } else if (xml.name() == u"questiontext") {
                // The attribute must be read now, while the reader still stands on <questiontext>;
                // the child loop moves it on.
                const TextFormat format = formatAttribute();
                while (nextChild()) {
                    if (!readTextOrFile(question.questionText, format, question.questionFiles))
                        xml.skipCurrentElement();
                }
            } else if (xml.name() == u"subquestion") {
                question.subquestions << readSubquestion();
            } else {
                xml.skipCurrentElement();
            }
        }
        return question;
    }

    Subquestion readSubquestion() {
        Subquestion sub;
        // Both places start at the subquestion's tag, so a subquestion with no text or answer
        // still has a position. answerPlace is replaced when an answer text is read.
        const TextFormat format = formatAttribute();
        sub.text.place = afterTag();
        sub.answerPlace = afterTag();
        while (nextChild()) {
            if (readTextOrFile(sub.text, format, sub.files)) continue;
            if (xml.name() == u"answer") {
                while (nextChild()) {
                    if (xml.name() == u"text") {
                        QList<EmbeddedFile> ignored;
                        const MarkedText answer = readText(ignored);
                        sub.answer = phraseText(markupToText(answer.text, TextFormat::Plain));
                        sub.answerPlace = answer.place;
                    } else {
                        xml.skipCurrentElement();
                    }
                }
            } else {
                xml.skipCurrentElement();
            }
        }
        return sub;
    }

    TextFormat formatAttribute() const {
        return textFormat(xml.attributes().value(QLatin1StringView("format")));
    }

    // Reads the current element if it is the <text> or a <file> of a text.
    bool readTextOrFile(MarkedText& text, TextFormat format, QList<EmbeddedFile>& files) {
        if (xml.name() == u"text") {
            text = readText(files);
            // readText leaves the format as HTML; the format from the enclosing element replaces
            // it here.
            text.format = format;
        } else if (xml.name() == u"file") {
            files << readFile();
        } else {
            return false;
        }
        return true;
    }

    // The content of a <text>. Elements inside it are HTML that was written
    // without a CDATA section: they are put back as tags, except embedded files.
    MarkedText readText(QList<EmbeddedFile>& files) {
        // depth counts elements opened inside the text. An end element at depth 0 is </text>
        // itself and ends the loop, so the reader stops on it. Attribute values come unescaped
        // from the reader and are escaped again, because htmlToText decodes them a second time: a
        // value read as a&b is written back as a&amp;b.
        MarkedText result;
        result.place = afterTag();
        int depth = 0;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::Characters) {
                result.text += xml.text();
            } else if (token == QXmlStreamReader::StartElement) {
                if (xml.name() == u"file") {
                    // readFile reads to the file's end tag, so that tag never reaches the depth
                    // count.
                    files << readFile();
                    continue;
                }
                ++depth;
                result.text += u'<' + xml.name().toString();
                for (const auto& attribute : xml.attributes()) {
                    QString value = attribute.value().toString();
                    value.replace(u'&', QStringLiteral("&amp;"));
                    value.replace(u'"', QStringLiteral("&quot;"));
                    result.text += QStringLiteral(" %1=\"%2\"").arg(attribute.name(), value);
                }
                result.text += u'>';
            } else if (token == QXmlStreamReader::EndElement) {
                if (depth == 0) break;
                --depth;
                result.text += QStringLiteral("</%1>").arg(xml.name());
            }
        }
        return result;
    }

    EmbeddedFile readFile() {
        EmbeddedFile file;
        file.place = tagEnd();
        const auto attributes = xml.attributes();
        file.name = attributes.value(QLatin1StringView("name")).toString();
        file.path = folderPath(attributes.value(QLatin1StringView("path")).toString());
        file.encoding = attributes.value(QLatin1StringView("encoding")).toString();
        // Reads the file's text content up to its end tag, passing over any child elements.
        file.data = xml.readElementText(QXmlStreamReader::SkipChildElements);
        return file;
    }

    const QByteArray& bytes;
    QXmlStreamReader xml;
};

// Embedded files by their path; of several with one path the first counts.
using FileIndex = QHash<QString, const EmbeddedFile*>;

// The list is walked from the back, so an earlier file overwrites a later one with the same key.
// The index points into the list, which must outlive it.
FileIndex indexOf(const QList<EmbeddedFile>& files) {
    FileIndex index;
    for (auto file = files.crbegin(); file != files.crend(); ++file)
        index.insert(file->path + file->name, &*file);
    return index;
}

class TestBuilder {
public:
    // The question's own files are indexed once and searched after each subquestion's files.
    TestBuilder(const MatchingQuestion& question, qsizetype number)
        : question(question), number(number), questionFiles(indexOf(question.questionFiles)) {}

    ReadResult build() {
        TestFile test;
        test.format = QStringLiteral("Moodle XML");
        test.title = question.name;
        test.instructions = instructionsText(
            markupToText(question.questionText.text, question.questionText.format));
        for (const Subquestion& sub : question.subquestions)
            addSubquestion(sub, test);
        // The "no pairs" problem is added only when nothing else was reported.
        if (test.pairs.isEmpty() && problems.isEmpty()) {
            problems << Problem{question.place,
                                QStringLiteral("Въпросът %1 няма нито една двойка.").arg(label()),
                                QStringLiteral("Попълнете поне един подвъпрос и отговора му.")};
        }
        // Any problem at all, including one about a picture-only subquestion, returns the problems
        // instead of the test.
        if (!problems.isEmpty()) return problems;
        return ReadTest{std::move(test), {}};
    }

private:
    QString label() const { return questionLabel(question.name, number); }

    void addSubquestion(const Subquestion& sub, TestFile& test) {
        const MarkupText left = markupToText(sub.text.text, sub.text.format);
        const QString leftText = phraseText(left);
        const Phrase right{sub.answer, sub.answerPlace};
        // A subquestion with neither text nor images holds only an answer. An empty answer is
        // dropped as well.
        if (leftText.isEmpty() && left.imageSources.isEmpty()) {
            // Moodle's way of giving an extra answer that belongs to no question.
            if (!right.text.isEmpty()) test.unpairedRight << right;
            return;
        }
        TestPair pair{{leftText, sub.text.place}, right, {}, std::nullopt};
        const FileIndex subFiles = indexOf(sub.files);
        for (const QString& source : left.imageSources) {
            std::optional<PictureFile> picture = embeddedPicture(source, sub, subFiles);
            // The first image that resolves becomes the picture. Later images are still resolved,
            // so each one that fails adds a problem.
            if (picture && !pair.picture) pair.picture = std::move(picture);
        }
        // The pair is still added, but the problem makes build return problems instead of the
        // test.
        if (leftText.isEmpty()) {
            problems << Problem{
                sub.text.place,
                QStringLiteral("Подвъпрос във въпроса %1 (ред %2) има само картинка, без текст.")
                    .arg(label(), QString::number(sub.text.place.line)),
                QStringLiteral("Добавете към картинката кратък текст: програмата показва "
                               "картинката до текста на фразата.")};
        }
        test.pairs << std::move(pair);
    }

    std::optional<PictureFile> embeddedPicture(const QString& source, const Subquestion& sub,
                                               const FileIndex& subFiles) {
        const EmbeddedFile* file = nullptr;
        // Sources without the prefix, such as web addresses, are never looked up and are reported
        // as not embedded.
        if (source.startsWith(pluginFilePrefix)) {
            // For example, "@@PLUGINFILE@@/img/a%20b.png?time=1" becomes "/img/a%20b.png?time=1",
            // is cut at '?', and is percent-decoded to "/img/a b.png". That matches path "/img/"
            // plus name "a b.png".
            QString path = source.mid(pluginFilePrefix.size() - 1); // keeps the leading '/'
            path.truncate(path.indexOf(u'?') < 0 ? path.size() : path.indexOf(u'?'));
            path = QUrl::fromPercentEncoding(path.toUtf8());
            // The subquestion's own files are searched first, then the question text's files.
            file = subFiles.value(path, questionFiles.value(path));
        }
        if (!file) {
            problems << Problem{
                sub.text.place,
                QStringLiteral("Картинката „%1“ от подвъпрос във въпроса %2 (ред %3) не е "
                               "вградена във файла.")
                    .arg(source, label(), QString::number(sub.text.place.line)),
                QStringLiteral("Изнесете въпроса отново заедно с картинките му или махнете "
                               "картинката от подвъпроса.")};
            return std::nullopt;
        }
        QByteArray data = file->data.toLatin1();
        // White space from wrapped base64 lines is removed. With AbortOnBase64DecodingErrors, any
        // other stray character makes decoding fail.
        data.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
        const auto decoded =
            QByteArray::fromBase64Encoding(data, QByteArray::AbortOnBase64DecodingErrors);
        // The file fails unless it is declared as base64 and its data decodes.
        if (file->encoding != u"base64" || !decoded) {
            problems << Problem{
                file->place,
                QStringLiteral("Картинката „%1“ не е записана правилно в base64.").arg(file->name),
                QStringLiteral("Изнесете въпроса отново заедно с картинките му.")};
            return std::nullopt;
        }
        return PictureFile{file->name, *decoded, file->place};
    }

    const MatchingQuestion& question;
    qsizetype number;
    FileIndex questionFiles;
    QList<Problem> problems;
};

} // namespace

bool looksLikeMoodleXml(const QByteArray& bytes) {
    // Only the prologue is looked at: comments, processing instructions and a
    // document type may come before the first element.
    const QByteArray head = bytes.left(64 * 1024);
    // Only the first 64 KiB are examined, and a leading three-byte sequence is skipped before the
    // prologue is scanned.
    qsizetype i = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (true) {
        while (i < head.size() && QChar::isSpace(uchar(head[i])))
            ++i;
        // Each construct must start with '<', and at least one more byte must follow, so that
        // head[i + 1] can be read below.
        if (i + 1 >= head.size() || head[i] != '<') return false;
        if (head.mid(i, 4) == "<!--") {
            i = head.indexOf("-->", i + 4);
        } else if (head[i + 1] == '!' || head[i + 1] == '?') {
            // A document type's internal subset holds declarations in <…> of its own.
            const qsizetype subset = head.indexOf('[', i);
            const qsizetype end = head.indexOf('>', i);
            // For a "<!" construct whose '[' comes before its first '>', the scan resumes from
            // "]>", so the '>' signs inside the bracketed part do not end it early.
            i = head[i + 1] == '!' && subset >= 0 && subset < end ? head.indexOf("]>", subset)
                                                                  : end;
        } else {
            const QByteArray name = head.mid(i + 1, 5);
            // The root must be named exactly "quiz": "<quiz>", "<quiz/>" and "<quiz " pass, while
            // "<quizzes>" fails.
            return name.size() == 5 && name.startsWith("quiz") &&
                   (name[4] == '>' || name[4] == '/' || QChar::isSpace(uchar(name[4])));
        }
        // -1 means the end of the comment or declaration was not found within the window.
        if (i < 0) return false;
        // Steps past the '>' that ends the skipped construct, then the loop looks at the next
        // construct.
        i = head.indexOf('>', i) + 1;
    }
}

ReadResult readMoodleXml(const QByteArray& bytes, const ReadOptions& options) {
    static const QString howToAddOne =
        QStringLiteral("Добавете в банката с въпроси въпрос от вида „Съчетаване“ "
                       "(type=\"matching\") и изнесете файла отново.");
    QuizParser parser(bytes);
    const Quiz quiz = parser.parse();
    // Parse problems are returned before any question is chosen.
    if (!parser.problems.isEmpty()) return parser.problems;
    const auto nameOf = [](const MatchingQuestion& question) { return question.name; };
    const auto chosen =
        chooseAmong(quiz.matching, nameOf, quiz.otherKinds, options.question, howToAddOne);
    if (!chosen) return QList<Problem>{chosen.error()};
    const qsizetype index = *chosen;
    // index + 1 is the question's number as used in problem labels, counted from 1.
    return TestBuilder(quiz.matching[index], index + 1).build();
}
