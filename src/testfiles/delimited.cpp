#include "delimited.h"

#include "table.h"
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

constexpr qsizetype sampleRows = 200; // lines that tell a text list from other text

struct Separator {
    QChar character;
    const char16_t* formatName;
    const char16_t* name; // as --separator takes it
};
constexpr std::array separators = {
    Separator{u'\t', u"текст, разделен с табулации", u"tab"},
    Separator{u',', u"текст, разделен със запетаи (CSV)", u"comma"},
    Separator{u';', u"текст, разделен с точка и запетая (CSV)", u"semicolon"},
};

// How many fields each line holds under one separator, up to its last
// field with a value (spreadsheets write trailing empty fields on some lines
// and not on others), quoting respected; blank lines are not counted.
QList<qsizetype> fieldCounts(QStringView text, QChar separator, qsizetype maxLines) {
    QList<qsizetype> counts;
    qsizetype at = 0;
    const qsizetype size = text.size();
    const auto lineEnd = [&](qsizetype i) { return text[i] == u'\n' || text[i] == u'\r'; };
    while (at < size && (maxLines == 0 || counts.size() < maxLines)) {
        qsizetype fields = 0;
        qsizetype lastFilled = 0;
        for (;;) {
            ++fields;
            while (at < size && text[at] != separator && (text[at] == u' ' || text[at] == u'\t'))
                ++at;
            bool filled = false;
            if (at < size && text[at] == u'"') {
                filled = true;
                for (++at; at < size; ++at) {
                    if (text[at] != u'"') continue;
                    if (at + 1 < size && text[at + 1] == u'"') {
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
            }
            while (at < size && text[at] != separator && !lineEnd(at)) {
                if (text[at] != u' ' && text[at] != u'\t') filled = true;
                ++at;
            }
            if (filled) lastFilled = fields;
            if (at < size && text[at] == separator) {
                ++at;
                continue;
            }
            if (at < size && text[at] == u'\r' && at + 1 < size && text[at + 1] == u'\n') ++at;
            ++at;
            break;
        }
        if (lastFilled > 0) counts += lastFilled;
    }
    return counts;
}

struct Steadiness {
    qsizetype rowsWithCommonCount = 0; // rows that have the most common field count
    qsizetype rows = 0;                // rows that are not blank
    qsizetype commonCount = 0;
};

// How steadily a separator splits the lines: the more lines share one field
// count of two or more, the likelier it is the file's separator.
Steadiness steadiness(QStringView text, QChar separator, qsizetype maxLines) {
    QHash<qsizetype, qsizetype> counts;
    Steadiness result;
    for (const qsizetype count : fieldCounts(text, separator, maxLines)) {
        ++result.rows;
        const qsizetype n = ++counts[count];
        if (count >= 2 && n > result.rowsWithCommonCount) {
            result.rowsWithCommonCount = n;
            result.commonCount = count;
        }
    }
    return result;
}

struct Choice {
    QList<Separator> best; // the separators that split most lines alike
    Steadiness steadiness;
};

// The separators that split most lines alike. A tab wins a tie: it stands in
// no phrase, where commas and semicolons may.
Choice chooseSeparator(QStringView text, qsizetype maxLines) {
    Choice choice{{separators.front()}, steadiness(text, separators.front().character, maxLines)};
    for (qsizetype i = 1; i < qsizetype(separators.size()); ++i) {
        const Steadiness s = steadiness(text, separators[i].character, maxLines);
        if (s.rowsWithCommonCount > choice.steadiness.rowsWithCommonCount) {
            choice = {{separators[i]}, s};
        } else if (s.rowsWithCommonCount == choice.steadiness.rowsWithCommonCount &&
                   s.rowsWithCommonCount > 0 && choice.best.front().character != u'\t') {
            choice.best += separators[i];
        }
    }
    return choice;
}

std::optional<Separator> namedSeparator(const QString& name) {
    for (const Separator& separator : separators) {
        if (name.compare(QString::fromUtf16(separator.name), Qt::CaseInsensitive) == 0 ||
            name == separator.character)
            return separator;
    }
    if (name == QLatin1String("\\t")) return separators.front();
    return std::nullopt;
}

Problem separatorProblem(const QString& what) {
    return {{},
            what,
            QStringLiteral("Изберете разделителя с --separator tab, --separator comma или "
                           "--separator semicolon; или сложете в кавички текстовете, които "
                           "съдържат запетая или точка и запетая.")};
}

ReadResult readDelimited(const QByteArray& bytes, const ReadOptions& options) {
    const QString text = decodeUtf8(bytes);
    Separator separator = separators.front();
    if (!options.list.separator.isEmpty()) {
        const auto named = namedSeparator(options.list.separator);
        if (!named) return QList<Problem>{*separatorChoiceProblem(options.list.separator)};
        separator = *named;
    } else {
        const Choice choice = chooseSeparator(text, 0);
        if (choice.best.size() > 1) {
            QStringList names;
            for (const Separator& candidate : choice.best)
                names += QString::fromUtf16(candidate.name);
            return QList<Problem>{
                separatorProblem(QStringLiteral("Не е ясно с какво са разделени колоните: %1 "
                                                "делят редовете еднакво добре.")
                                     .arg(names.join(QStringLiteral(" и "))))};
        }
        separator = choice.best.front();
    }
    const Rows rows = Splitter(text, separator.character).split(0);
    if (rows.problem) return QList<Problem>{*rows.problem};
    QList<TableRow> table;
    table.reserve(rows.rows.size());
    for (const Row& row : rows.rows) {
        TableRow tableRow;
        tableRow.number = row.isEmpty() ? 0 : row.front().place.line;
        if (!isBlank(row)) {
            for (qsizetype i = 0; i < row.size(); ++i) {
                if (!row[i].text.isEmpty())
                    tableRow.cells += TableCell{int(i), row[i].text, row[i].place};
            }
        }
        table += std::move(tableRow);
    }
    return readTable(table, options, ColumnNames::Numbers,
                     QString::fromUtf16(separator.formatName));
}

} // namespace

bool looksLikeDelimitedText(const QByteArray& bytes) {
    const QString sample = decodeUtf8(bytes.left(64 * 1024));
    const Steadiness s = chooseSeparator(sample, sampleRows).steadiness;
    return s.commonCount >= 2 && s.rowsWithCommonCount * 2 >= s.rows;
}

ReadResult readDelimitedText(const QByteArray& bytes, const ReadOptions& options) {
    return readDelimited(bytes, options);
}

std::optional<Problem> separatorChoiceProblem(const QString& separator) {
    if (separator.isEmpty() || namedSeparator(separator)) return std::nullopt;
    return separatorProblem(
        QStringLiteral("--separator „%1“ не е познат разделител.").arg(separator));
}
