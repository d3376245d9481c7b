/*
 * Reads a GIFT quiz file into one matching test. SourceText decodes the bytes and records where
 * each line starts, so that any index can be turned into a line and column. splitIntoBlocks
 * gathers each question's lines, leaving out blank, comment and $CATEGORY lines, into a Block
 * whose joined text still maps back to the file. GiftParser then walks each block in turn: title,
 * format marker, one pair of braces, and the answers inside them. It collects syntax problems,
 * complete matching questions, and the kind names of other questions. readGift reports every
 * syntax problem before choosing a question.
 */
#include "testfiles/gift.h"

#include "testfiles/htmltext.h"
#include "testfiles/questionchoice.h"

#include <algorithm>

namespace {

// The file's text and where its lines start, to turn an index into a place.
class SourceText {
public:
    explicit SourceText(const QByteArray& bytes) {
        // The three bytes are the UTF-8 byte order mark; dropping them keeps it out of the first
        // line's text and column count.
        const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
        text = QString::fromUtf8(body);
        // lineStarts holds, in rising order, the index at which each line begins, starting with 0.
        // placeOf's binary search depends on both the order and that leading 0.
        lineStarts << 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\n') lineStarts << i + 1;
        }
    }

    SourcePlace placeOf(qsizetype index) const {
        const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), index);
        const qsizetype lineStart = *(after - 1);
        // Places are asked for in order along a line, so counting goes on from
        // the last one: a file of one long line costs no more than any other.
        if (counted.index < lineStart || counted.index > index) counted = {lineStart, 0};
        // Columns count characters; the second half of a surrogate pair is no character.
        const QStringView between = QStringView(text).sliced(counted.index, index - counted.index);
        // Only the characters between the cached index and this one are counted. A lookup behind
        // the cache, or on another line, restarts from the line start. For index 7 on a line
        // starting at 5, with no surrogates, this gives 2 and the returned column is 3.
        counted.column += std::count_if(between.begin(), between.end(),
                                        [](QChar c) { return !c.isLowSurrogate(); });
        counted.index = index;
        return {int(after - lineStarts.begin()), int(counted.column) + 1, {}};
    }

    QString text;
    QList<qsizetype> lineStarts;

private:
    struct Counted {
        qsizetype index = 0;
        qsizetype column = 0;
    };
    // The cache is mutable because placeOf is const. It holds the last index looked up and the
    // number of characters before it on its line.
    mutable Counted counted;
};

// One question's lines without its comment lines, as one text, with the way
// back to the file.
class Block {
public:
    explicit Block(const SourceText& source) : source(&source) {}

    // start and end index the file's text, and end excludes any CR. The '\n' added between lines
    // keeps the block's text line-shaped but belongs to no segment.
    void addLine(qsizetype start, qsizetype end) {
        if (!text.isEmpty()) text += u'\n';
        // blockStart values grow with each line, which is what the search in placeOf needs.
        segments << Segment{text.size(), start};
        text += QStringView(source->text).sliced(start, end - start);
    }

    SourcePlace placeOf(qsizetype index) const {
        // Finds the last segment starting at or before index. Example: segments {0→10, 6→20} and
        // index 8 map to file index 20 + 2 = 22.
        const auto after = std::upper_bound(
            segments.begin(), segments.end(), index,
            [](qsizetype i, const Segment& segment) { return i < segment.blockStart; });
        const Segment& segment = *(after - 1);
        return source->placeOf(segment.sourceStart + (index - segment.blockStart));
    }

    QString text;

private:
    struct Segment {
        qsizetype blockStart;
        qsizetype sourceStart;
    };
    // The pointer must not outlive the SourceText it was built from; here that is the parser's own
    // source.
    const SourceText* source;
    QList<Segment> segments;
};

QList<Block> splitIntoBlocks(const SourceText& source) {
    QList<Block> blocks;
    bool inBlock = false;
    const QString& text = source.text;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) end = text.size();
        qsizetype contentEnd = end;
        // Dropping a trailing CR lets CRLF files give the same lines as LF files.
        if (contentEnd > start && text[contentEnd - 1] == u'\r') --contentEnd;
        const QStringView line = QStringView(text).sliced(start, contentEnd - start).trimmed();
        // Only a blank line ends a block. Comment and $CATEGORY lines are skipped without ending
        // one, so a question may have comment lines between its own lines.
        if (line.isEmpty()) {
            inBlock = false;
        } else if (!line.startsWith(u"//") && !line.startsWith(u"$CATEGORY:")) {
            if (!inBlock) blocks << Block(source);
            inBlock = true;
            blocks.last().addLine(start, contentEnd);
        }
        start = end + 1;
    }
    return blocks;
}

// Index of `what` in text from `from`, skipping escaped characters; -1: none.
qsizetype findUnescaped(QStringView text, qsizetype from, QStringView what) {
    for (qsizetype i = from; i < text.size(); ++i) {
        // A backslash skips the next character, so "\{" never matches '{', and a match never
        // starts on an escaped character.
        if (text[i] == u'\\') {
            ++i;
        } else if (text.sliced(i).startsWith(what)) {
            return i;
        }
    }
    return -1;
}

// Index of the next unescaped answer mark, '=' or '~'; -1: none.
qsizetype findUnescapedMark(QStringView text, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == u'\\') {
            ++i;
        } else if (text[i] == u'=' || text[i] == u'~') {
            return i;
        }
    }
    return -1;
}

QString unescaped(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        // Only a backslash before one of these characters is an escape, and "\n" becomes a line
        // break. Any other backslash, including a final one, is kept as it is.
        if (text[i] != u'\\' || !QStringView(u"=~#{}:\\n").contains(next) || next.isNull()) {
            out += text[i];
            continue;
        }
        out += next == u'n' ? QChar(u'\n') : next;
        ++i;
    }
    return out;
}

qsizetype skipSpaces(QStringView text, qsizetype from, qsizetype end) {
    while (from < end && text[from].isSpace())
        ++from;
    return from;
}

// A [format] marker at text[at], if there is one; `at` moves past it.
std::optional<TextFormat> formatMarker(QStringView text, qsizetype& at) {
    // The first marker that matches wins. It must begin exactly at `at`, because no spaces are
    // skipped here.
    static const struct {
        QStringView marker;
        TextFormat format;
    } markers[] = {{u"[html]", TextFormat::Html},
                   {u"[moodle]", TextFormat::MoodleAuto},
                   {u"[plain]", TextFormat::Plain},
                   {u"[markdown]", TextFormat::Markdown}};
    for (const auto& entry : markers) {
        if (text.sliced(at).startsWith(entry.marker)) {
            at += entry.marker.size();
            return entry.format;
        }
    }
    return std::nullopt;
}

// A half-open span [start, end) of indexes into a block's text.
struct Range {
    qsizetype start = 0;
    qsizetype end = 0;
    QStringView in(const QString& text) const {
        return QStringView(text).sliced(start, end - start);
    }
    Range trimmed(const QString& text) const {
        Range range = *this;
        while (range.start < range.end && text[range.start].isSpace())
            ++range.start;
        while (range.end > range.start && text[range.end - 1].isSpace())
            --range.end;
        return range;
    }
};

struct Answer {
    QChar mark; // '=' or '~'
    Range body; // up to the feedback
    Range feedback;
    bool hasArrow = false;
};

struct MatchingQuestion {
    QString title;
    SourcePlace place;
    TestFile test;
};

class GiftParser {
public:
    explicit GiftParser(const QByteArray& bytes) : source(bytes) {}

    void parse() {
        for (const Block& block : splitIntoBlocks(source))
            parseBlock(block);
    }

    QList<Problem> syntaxProblems;
    QList<MatchingQuestion> matching;
    QStringList otherKinds;

private:
    void syntaxProblem(const Block& block, qsizetype at, const QString& what, const QString& fix) {
        syntaxProblems << Problem{block.placeOf(at), what, fix};
    }

    void parseBlock(const Block& block) {
        const QString& text = block.text;
        qsizetype at = skipSpaces(text, 0, text.size());
        const qsizetype questionStart = at;
        QString title;
        // The closing "::" is searched after the opening pair, so "::::" gives an empty title.
        if (QStringView(text).sliced(at).startsWith(u"::")) {
            const qsizetype titleEnd = findUnescaped(text, at + 2, u"::");
            if (titleEnd < 0) {
                const SourcePlace place = block.placeOf(at);
                syntaxProblem(block, at,
                              QStringLiteral("Заглавието, започнато с „::“ на ред %1, колона %2, "
                                             "не е затворено с „::“.")
                                  .arg(place.line)
                                  .arg(place.column),
                              QStringLiteral("Завършете заглавието с „::“ или напишете "
                                             "двоеточията в него като „\\:“."));
                // An unclosed title stops this block only; later blocks are still parsed.
                return;
            }
            title = unescaped(QStringView(text).sliced(at + 2, titleEnd - at - 2)).simplified();
            at = titleEnd + 2;
        }
        at = skipSpaces(text, at, text.size());
        // Without a marker, the question's text and left sides are read as MoodleAuto.
        const TextFormat format = formatMarker(text, at).value_or(TextFormat::MoodleAuto);

        const qsizetype open = findUnescaped(text, at, u"{");
        const qsizetype strayClose = findUnescaped(text, at, u"}");
        // A '}' that comes before every '{' is reported at the '}'.
        if (strayClose >= 0 && (open < 0 || strayClose < open)) {
            braceProblem(block, strayClose,
                         QStringLiteral("Затварящата скоба „}“ на ред %1, колона %2 няма "
                                        "отваряща „{“."));
            return;
        }
        // Text with no braces at all is a description and adds nothing, not even a kind.
        if (open < 0) return; // a description: text without answers
        const qsizetype close = findUnescaped(text, open + 1, u"}");
        const qsizetype nextOpen = findUnescaped(text, open + 1, u"{");
        // A second '{' before the first '}' counts as an unclosed brace, reported at the first
        // '{'.
        if (close < 0 || (nextOpen >= 0 && nextOpen < close)) {
            braceProblem(block, open,
                         QStringLiteral("Скобата „{“ на ред %1, колона %2 не е затворена с „}“."));
            return;
        }
        const qsizetype secondOpen = findUnescaped(text, close + 1, u"{");
        const qsizetype secondClose = findUnescaped(text, close + 1, u"}");
        if (secondOpen >= 0 || secondClose >= 0) {
            // Whichever stray brace after the block comes first is the one reported.
            const qsizetype second = secondOpen < 0    ? secondClose
                                     : secondClose < 0 ? secondOpen
                                                       : std::min(secondOpen, secondClose);
            braceProblem(block, second,
                         QStringLiteral("Въпросът има втора скоба на ред %1, колона %2; всеки "
                                        "въпрос има само един блок с отговори в „{ … }“."));
            return;
        }

        // The question text is what stands before and after the braces, joined by one space when
        // both sides are non-empty. Example: "Match {…} these" gives "Match these".
        const QString before = unescaped(Range{at, open}.trimmed(text).in(text));
        const QString after = unescaped(Range{close + 1, text.size()}.trimmed(text).in(text));
        const QString questionText =
            before.isEmpty() || after.isEmpty() ? before + after : before + u' ' + after;
        MatchingQuestion question;
        question.title = title;
        question.place = block.placeOf(questionStart);
        question.test.format = QStringLiteral("GIFT");
        question.test.title = title;
        question.test.instructions = instructionsText(markupToText(questionText, format));
        // The question is moved in and is kept only if its answers turn out to be pairs.
        readAnswers(block, Range{open + 1, close}, format, std::move(question));
    }

    void braceProblem(const Block& block, qsizetype at, const QString& what) {
        const SourcePlace place = block.placeOf(at);
        syntaxProblem(block, at, what.arg(place.line).arg(place.column),
                      QStringLiteral("Оградете отговорите на въпроса с една двойка скоби "
                                     "„{ … }“; скоба в текст пишете като „\\{“ или „\\}“."));
    }

    // Tells the kind of question the answers make: a matching question is
    // completed with its pairs and kept, of any other only the kind is kept.
    void readAnswers(const Block& block, Range braces, TextFormat format,
                     MatchingQuestion question) {
        const QString& text = block.text;
        Range content = braces.trimmed(text);
        // General feedback after "####" is cut off first. Otherwise the later '#' search would
        // treat it as an answer's feedback.
        const qsizetype generalFeedback = findUnescaped(content.in(text), 0, u"####");
        if (generalFeedback >= 0)
            content = Range{content.start, content.start + generalFeedback}.trimmed(text);
        const QStringView answers = content.in(text);
        if (answers.isEmpty()) {
            otherKinds << QStringLiteral("есе");
            return;
        }
        // A leading '#' marks a numeric question before any other check is made.
        if (answers.startsWith(u'#')) {
            otherKinds << QStringLiteral("числов отговор");
            return;
        }
        // Only the text before the first unescaped '#' is compared, case-insensitively, with T, F,
        // TRUE and FALSE.
        const qsizetype feedback = findUnescaped(answers, 0, u"#");
        const QStringView verdict =
            answers.left(feedback < 0 ? answers.size() : feedback).trimmed();
        for (const QStringView word : {u"T", u"F", u"TRUE", u"FALSE"}) {
            if (verdict.compare(word, Qt::CaseInsensitive) == 0) {
                otherKinds << QStringLiteral("вярно/невярно");
                return;
            }
        }
        const QList<Answer> list = splitAnswers(text, content);
        const auto arrows =
            std::count_if(list.begin(), list.end(), [](const Answer& a) { return a.hasArrow; });
        const bool allRight =
            std::all_of(list.begin(), list.end(), [](const Answer& a) { return a.mark == u'='; });
        // The branches are checked in order. Example: "{ ~a ~b }" has a '~' and so is multiple
        // choice. "{ =a -> 1 =b -> 2 }" has arrows on all answers and two of them, so it becomes a
        // matching question.
        if (list.isEmpty() && answers.contains(u"->")) {
            pairProblem(block, content.start,
                        QStringLiteral("Отговорите от ред %1, колона %2 не започват с „=“."));
        } else if (list.isEmpty()) {
            otherKinds << QStringLiteral("неразпознат");
        } else if (arrows == 0 || !allRight) {
            otherKinds << (allRight ? QStringLiteral("кратък отговор")
                                    : QStringLiteral("избираем отговор"));
        } else if (arrows < list.size()) {
            const auto plain =
                std::find_if(list.begin(), list.end(), [](const Answer& a) { return !a.hasArrow; });
            pairProblem(block, plain->body.start,
                        QStringLiteral("Отговорът на ред %1, колона %2 няма „->“, а другите "
                                       "отговори на въпроса са двойки „=ляво -> дясно“."));
        } else if (list.size() < 2) {
            pairProblem(block, list.first().body.start,
                        QStringLiteral("Двойката на ред %1, колона %2 е единствена във "
                                       "въпроса; за съчетаване трябват поне две."));
        } else {
            for (const Answer& answer : list)
                addPair(block, answer, format, question.test);
            matching << std::move(question);
        }
    }

    void pairProblem(const Block& block, qsizetype at, const QString& what) {
        const SourcePlace place = block.placeOf(at);
        syntaxProblem(block, at, what.arg(place.line).arg(place.column),
                      QStringLiteral("Пишете всяка двойка като „=ляво -> дясно“, поне две "
                                     "двойки във въпрос; знак „=“ в текст пишете като „\\=“."));
    }

    // Splits the answers at each unescaped '=' or '~' that starts one.
    static QList<Answer> splitAnswers(const QString& text, Range content) {
        QList<Answer> list;
        const QStringView all = content.in(text);
        qsizetype i = 0;
        while (i < all.size()) {
            const qsizetype mark = findUnescapedMark(all, i);
            if (mark < 0) break;
            // Text before the first mark: these are not answers GIFT knows.
            if (list.isEmpty() && !all.sliced(0, mark).trimmed().isEmpty()) return {};
            // Each answer's body runs to the next mark; the last one runs to the end of the
            // content.
            if (!list.isEmpty()) list.last().body.end = content.start + mark;
            Answer answer;
            answer.mark = all[mark];
            answer.body = {content.start + mark + 1, content.end};
            list << answer;
            i = mark + 1;
        }
        for (Answer& answer : list) {
            const QStringView body = answer.body.in(text);
            // Feedback is whatever follows the body's first unescaped '#'.
            const qsizetype hash = findUnescaped(body, 0, u"#");
            if (hash >= 0) {
                answer.feedback = Range{answer.body.start + hash + 1, answer.body.end};
                answer.body.end = answer.body.start + hash;
            }
            // The arrow is looked for in the body only, after feedback has been cut off, so a "->"
            // inside feedback does not count.
            answer.hasArrow = answer.body.in(text).contains(u"->");
        }
        return list;
    }

    void addPair(const Block& block, const Answer& answer, TextFormat format, TestFile& test) {
        const QString& text = block.text;
        // The first "->" splits the answer, so the right side may hold more arrows. Example: "=a
        // -> b -> c" gives left "a" and right "b -> c".
        const qsizetype arrow = answer.body.start + answer.body.in(text).indexOf(u"->");
        Range left = Range{answer.body.start, arrow}.trimmed(text);
        const Range right = Range{arrow + 2, answer.body.end}.trimmed(text);
        qsizetype textStart = left.start;
        // A marker at the start of the left side overrides the question's format. The right side
        // is only unescaped and has its whitespace collapsed.
        const TextFormat leftFormat = formatMarker(text, textStart).value_or(format);
        const Phrase leftPhrase{
            phraseText(markupToText(unescaped(Range{textStart, left.end}.in(text)), leftFormat)),
            block.placeOf(left.start)};
        const Phrase rightPhrase{unescaped(right.in(text)).simplified(),
                                 block.placeOf(right.start)};
        // The phrase is checked after markup conversion, so a left side that only holds markup
        // also counts as empty.
        if (leftPhrase.text.isEmpty()) {
            // "= -> answer" adds an answer that belongs to no question.
            test.unpairedRight << rightPhrase;
            return;
        }
        TestPair pair{leftPhrase, rightPhrase, {}, std::nullopt};
        const QString feedback = unescaped(answer.feedback.trimmed(text).in(text)).simplified();
        if (!feedback.isEmpty()) pair.explanation << feedback;
        test.pairs << pair;
    }

    SourceText source;
};

} // namespace

bool looksLikeGift(const QByteArray& bytes, const QString& fileName) {
    if (fileName.endsWith(QStringLiteral(".gift"), Qt::CaseInsensitive)) return true;
    // Only the first 64 KiB is examined.
    const QString head = QString::fromUtf8(bytes.left(64 * 1024));
    for (QStringView line : QStringView(head).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u"//")) continue;
        // Only the first line that is neither blank nor a comment is checked for a title or
        // category. The loop stops at the first such line either way.
        if (line.startsWith(u"::") || line.startsWith(u"$CATEGORY:")) return true;
        break;
    }
    // An answer block: '{' followed by an answer mark, as no other text format writes.
    for (qsizetype open = findUnescaped(head, 0, u"{"); open >= 0;
         open = findUnescaped(head, open + 1, u"{")) {
        const qsizetype first = skipSpaces(head, open + 1, head.size());
        // Spaces, line breaks included, may stand between '{' and the mark.
        if (first < head.size() && (head[first] == u'=' || head[first] == u'~')) return true;
    }
    return false;
}

ReadResult readGift(const QByteArray& bytes, const ReadOptions& options) {
    GiftParser parser(bytes);
    parser.parse();
    // Any syntax problem anywhere fails the read, even in a question that would not be chosen.
    if (!parser.syntaxProblems.isEmpty()) return parser.syntaxProblems;
    const auto chosen = chooseAmong(
        parser.matching, [](const MatchingQuestion& question) { return question.title; },
        parser.otherKinds, options.question,
        QStringLiteral("Напишете въпрос за съчетаване: текст и след него двойки в "
                       "скоби, например „{ =София -> България =Рим -> Италия }“."));
    // chooseAmong gives either an index into parser.matching or a problem, which is returned as
    // the only one.
    if (!chosen) return QList<Problem>{chosen.error()};
    MatchingQuestion& question = parser.matching[*chosen];
    // A matching question can end up with no pairs when every answer's left side is empty, since
    // those answers only add unpaired right phrases.
    if (question.test.pairs.isEmpty()) {
        return QList<Problem>{
            Problem{question.place,
                    QStringLiteral("Въпросът %1 няма нито една двойка.")
                        .arg(questionLabel(question.title, *chosen + 1)),
                    QStringLiteral("Напишете поне една двойка „=ляво -> дясно“ с текст отляво.")}};
    }
    return ReadTest{std::move(question.test), {}};
}
