#include "delimited.h"

#include "checks.h"
#include "textbytes.h"

#include <QHash>

#include <array>

namespace {

struct Field {
    QString text;
    SourcePlace place;
};
using Row = QList<Field>;

struct Rows {
    QList<Row> rows;
    std::optional<Problem> problem; // a quote left open: what follows it is unreadable
};

// Splits text into rows of fields the way spreadsheets write them: a field in
// double quotes may hold separators and line breaks, "" inside it is one
// quote. Spaces around unquoted fields are dropped; a quote later in an
// unquoted field is an ordinary character.
class Splitter {
public:
    Splitter(QStringView text, QChar separator) : text_(text), separator_(separator) {}

    // At most `maxRows` rows (0: all).
    Rows split(qsizetype maxRows) {
        Rows result;
        while (at_ < text_.size() && (maxRows == 0 || result.rows.size() < maxRows)) {
            Row row;
            row.reserve(3);
            for (;;) {
                row += field(result.problem);
                if (result.problem || at_ == text_.size()) break;
                if (text_[at_] == separator_) {
                    advance();
                } else {
                    advance(); // the line break that ends the row
                    break;
                }
            }
            result.rows += std::move(row);
            if (result.problem) break;
        }
        return result;
    }

private:
    bool atLineEnd() const { return text_[at_] == u'\n' || text_[at_] == u'\r'; }
    bool atFieldEnd() const {
        return at_ == text_.size() || text_[at_] == separator_ || atLineEnd();
    }
    bool isPadding(QChar c) const { return c != separator_ && (c == u' ' || c == u'\t'); }

    // Moves past one character; a line break of CR LF counts as one.
    void advance() {
        const QChar c = text_[at_++];
        if (c == u'\r' && at_ < text_.size() && text_[at_] == u'\n') ++at_;
        if (c == u'\n' || c == u'\r') {
            ++line_;
            column_ = 1;
        } else if (!c.isHighSurrogate()) {
            ++column_;
        }
    }

    SourcePlace place() const { return {line_, column_, {}}; }

    Field field(std::optional<Problem>& problem) {
        while (at_ < text_.size() && isPadding(text_[at_]))
            advance();
        Field field{{}, place()};
        if (at_ < text_.size() && text_[at_] == u'"') {
            if (!quoted(field.text)) {
                problem = Problem{field.place,
                                  QStringLiteral("Кавичките, отворени тук, не са затворени до края "
                                                 "на файла."),
                                  QStringLiteral("Сложете затварящи кавички след текста на полето; "
                                                 "кавичка в самия текст се пише двойно: \"\".")};
                return field;
            }
        }
        const qsizetype kept = field.text.size(); // a quoted text keeps its spaces
        const qsizetype start = at_;
        while (!atFieldEnd())
            advance();
        field.text += text_.sliced(start, at_ - start);
        while (field.text.size() > kept && isPadding(field.text.back()))
            field.text.chop(1);
        return field;
    }

    // Reads a quoted field's text; false when the closing quote never comes.
    bool quoted(QString& text) {
        advance();
        for (;;) {
            const qsizetype start = at_;
            while (at_ < text_.size() && text_[at_] != u'"' && !atLineEnd())
                advance();
            text += text_.sliced(start, at_ - start);
            if (at_ == text_.size()) return false;
            if (atLineEnd()) {
                text += u'\n';
                advance();
                continue;
            }
            advance();
            if (at_ < text_.size() && text_[at_] == u'"') {
                text += u'"';
                advance();
                continue;
            }
            while (at_ < text_.size() && isPadding(text_[at_]))
                advance();
            return true;
        }
    }

    QStringView text_;
    QChar separator_;
    qsizetype at_ = 0;
    int line_ = 1;
    int column_ = 1;
};

bool isBlank(const Row& row) {
    for (const Field& field : row) {
        if (!field.text.isEmpty()) return false;
    }
    return true;
}

struct Separator {
    QChar character;
    const char16_t* formatName;
};
constexpr std::array separators = {
    Separator{u'\t', u"текст, разделен с табулации"},
    Separator{u',', u"текст, разделен със запетаи (CSV)"},
    Separator{u';', u"текст, разделен с точка и запетая (CSV)"},
};
constexpr qsizetype sampleRows = 200;

struct Steadiness {
    qsizetype rowsWithCommonCount = 0; // rows that have the most common field count
    qsizetype rows = 0;                // rows that are not blank
    qsizetype commonCount = 0;
};

// How steadily a separator splits the first rows: the more rows share one
// field count of two or more, the likelier it is the file's separator.
Steadiness steadiness(QStringView text, QChar separator) {
    const Rows sample = Splitter(text, separator).split(sampleRows);
    QHash<qsizetype, qsizetype> counts;
    Steadiness result;
    for (const Row& row : sample.rows) {
        if (isBlank(row)) continue;
        ++result.rows;
        const qsizetype n = ++counts[row.size()];
        if (row.size() >= 2 && n > result.rowsWithCommonCount) {
            result.rowsWithCommonCount = n;
            result.commonCount = row.size();
        }
    }
    return result;
}

// The separator that splits most rows alike; ties go to the earlier one.
std::pair<Separator, Steadiness> chooseSeparator(QStringView text) {
    std::pair best{separators.front(), steadiness(text, separators.front().character)};
    for (const Separator& separator : separators) {
        const Steadiness s = steadiness(text, separator.character);
        if (s.rowsWithCommonCount > best.second.rowsWithCommonCount) best = {separator, s};
    }
    return best;
}

bool isHeader(const Row& row) {
    static const QStringList leftWords = {
        QStringLiteral("left"),   QStringLiteral("term"),      QStringLiteral("question"),
        QStringLiteral("word"),   QStringLiteral("phrase"),    QStringLiteral("ляво"),
        QStringLiteral("лява"),   QStringLiteral("термин"),    QStringLiteral("понятие"),
        QStringLiteral("въпрос"), QStringLiteral("дума"),      QStringLiteral("фраза"),
        QStringLiteral("израз"),  QStringLiteral("лява фраза")};
    static const QStringList rightWords = {
        QStringLiteral("right"),      QStringLiteral("definition"),  QStringLiteral("answer"),
        QStringLiteral("meaning"),    QStringLiteral("translation"), QStringLiteral("дясно"),
        QStringLiteral("дясна"),      QStringLiteral("определение"), QStringLiteral("отговор"),
        QStringLiteral("значение"),   QStringLiteral("превод"),      QStringLiteral("смисъл"),
        QStringLiteral("дясна фраза")};
    return row.size() >= 2 && leftWords.contains(row[0].text.toLower()) &&
           rightWords.contains(row[1].text.toLower());
}

class DelimitedReader {
public:
    ReadResult read(const QByteArray& bytes) {
        const QString text = decodeUtf8(bytes);
        const Separator separator = chooseSeparator(text).first;
        test_.format = QString::fromUtf16(separator.formatName);
        Rows rows = Splitter(text, separator.character).split(0);
        if (rows.problem) problems_ += *rows.problem;
        bool first = true;
        for (const Row& row : rows.rows) {
            if (isBlank(row)) continue;
            if (std::exchange(first, false) && isHeader(row)) continue;
            readRow(row);
        }
        if (rows.problem) return {std::nullopt, std::move(problems_)};
        if (problems_.isEmpty()) return {std::move(test_), {}};
        problems_ += checkTest(test_, Completeness::Partial);
        return {std::nullopt, std::move(problems_)};
    }

private:
    void readRow(const Row& row) {
        for (qsizetype i = 3; i < row.size(); ++i) {
            if (row[i].text.isEmpty()) continue;
            problems_ += {row[i].place, QStringLiteral("На този ред има повече от три колони."),
                          QStringLiteral("Оставете лявата фраза, дясната фраза и по желание "
                                         "обяснение; ако текстът съдържа разделителя, сложете "
                                         "го в кавички.")};
            break;
        }
        const Field empty;
        const Field& left = row.size() > 0 ? row[0] : empty;
        const Field& right = row.size() > 1 ? row[1] : empty;
        const Field& explanation = row.size() > 2 ? row[2] : empty;
        if (!left.text.isEmpty() && !right.text.isEmpty()) {
            TestPair pair{{left.text, left.place}, {right.text, right.place}, {}, std::nullopt};
            if (!explanation.text.isEmpty()) pair.explanation = explanation.text.split(u'\n');
            test_.pairs += std::move(pair);
            return;
        }
        if (!left.text.isEmpty()) test_.unpairedLeft += Phrase{left.text, left.place};
        if (!right.text.isEmpty()) test_.unpairedRight += Phrase{right.text, right.place};
        if (!explanation.text.isEmpty()) {
            problems_ +=
                {explanation.place, QStringLiteral("Обяснението е към ред без двойка фрази."),
                 QStringLiteral("Допишете липсващата фраза на реда или махнете "
                                "обяснението.")};
        }
    }

    TestFile test_;
    QList<Problem> problems_;
};

} // namespace

bool looksLikeDelimitedText(const QByteArray& bytes) {
    const QString sample = decodeUtf8(bytes.left(64 * 1024));
    const Steadiness s = chooseSeparator(sample).second;
    return s.commonCount >= 2 && s.rowsWithCommonCount * 2 >= s.rows;
}

ReadResult readDelimitedText(const QByteArray& bytes, const ReadOptions&) {
    return DelimitedReader().read(bytes);
}
