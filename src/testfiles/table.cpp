#include "table.h"

#include "checks.h"
#include "headings.h"
#include "problems.h"

#include <QHash>
#include <QSet>

#include <vector>

#include <algorithm>

namespace {

constexpr int maxColumns = 16384; // XFD, the last column a sheet has

struct Columns {
    int left = -1;
    int right = -1;
    int explanation = -1; // -1: none
};

QString columnName(int column, ColumnNames names) {
    return names == ColumnNames::Letters ? columnLetters(column) : QString::number(column + 1);
}

// One column as the user writes it: a number from 1 or letters.
int parseColumn(QStringView text) {
    const QStringView trimmed = text.trimmed();
    bool number = false;
    const int n = trimmed.toInt(&number);
    if (number) return n >= 1 && n <= maxColumns ? n - 1 : -1;
    return columnFromLetters(trimmed);
}

std::optional<Columns> parseColumns(const QString& text) {
    const QList<QStringView> parts = QStringView(text).split(u',');
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    Columns columns;
    columns.left = parseColumn(parts[0]);
    columns.right = parseColumn(parts[1]);
    if (parts.size() == 3) {
        columns.explanation = parseColumn(parts[2]);
        if (columns.explanation < 0) return std::nullopt;
    }
    if (columns.left < 0 || columns.right < 0 || columns.left == columns.right ||
        columns.explanation == columns.left || columns.explanation == columns.right)
        return std::nullopt;
    return columns;
}

const TableCell* cellAt(const TableRow& row, int column) {
    const auto it = std::lower_bound(row.cells.cbegin(), row.cells.cend(), column,
                                     [](const TableCell& cell, int c) { return cell.column < c; });
    return it != row.cells.cend() && it->column == column ? &*it : nullptr;
}

// Whether both cells hold a heading word.
bool namesColumns(const TableCell* left, const TableCell* right) {
    return left != nullptr && right != nullptr && namesAColumn(left->text) &&
           namesAColumn(right->text);
}

bool startsWithCapital(const TableCell* cell) {
    return cell != nullptr && cell->text.front().isUpper();
}

bool startsInLowerCase(const TableCell* cell) {
    return cell == nullptr || !cell->text.front().isLetter() || cell->text.front().isLower();
}

class TableReader {
public:
    TableReader(const QList<TableRow>& rows, const ReadOptions& options, ColumnNames names)
        : rows_(rows), options_(options), names_(names) {}

    ReadResult read(const QString& format) {
        test_.format = format;
        std::optional<Columns> chosen;
        if (!options_.list.columns.isEmpty()) {
            chosen = parseColumns(options_.list.columns);
            if (!chosen) return refuse(*columnsChoiceProblem(options_.list.columns));
        }
        const QString header = options_.list.header.toLower();
        if (auto problem = headerChoiceProblem(options_.list.header)) return refuse(*problem);

        qsizetype first = 0;
        while (first < rows_.size() && rows_[first].cells.isEmpty())
            ++first;
        bool hasHeader = false;
        if (first < rows_.size()) {
            if (!header.isEmpty()) {
                hasHeader = header == u"yes";
            } else {
                const FirstRow judged = judgeFirstRow(first, chosen);
                hasHeader = judged == FirstRow::Heading;
                if (judged == FirstRow::MaybeHeading) remarkMaybeHeading(rows_[first]);
            }
        }
        const qsizetype dataStart = hasHeader ? first + 1 : first;
        const Columns columns = chosen ? *chosen : choose(dataStart);

        for (qsizetype i = dataStart; i < rows_.size(); ++i)
            readRow(rows_[i], columns, !chosen);

        if (problems_.isEmpty()) {
            ReadTest read{std::move(test_),
                          {describeColumns(columns),
                           hasHeader ? QStringLiteral("заглавен ред %1").arg(rows_[first].number)
                                     : QStringLiteral("без заглавен ред")}};
            if (const int unnamed = missingPartners_ - shownMissingPartners; unnamed > 0)
                remarks_ +=
                    {{},
                     unnamed == 1 ? QStringLiteral("Още 1 фраза остава без двойка.")
                                  : QStringLiteral("Още %1 фрази остават без двойка.").arg(unnamed),
                     QStringLiteral("Ако са без двойка нарочно, всичко е наред; иначе "
                                    "допишете двойките им.")};
            read.remarks = std::move(remarks_);
            return read;
        }
        problems_ += checkTest(test_, Completeness::Partial);
        return std::move(problems_);
    }

private:
    static ReadResult refuse(Problem problem) { return QList<Problem>{std::move(problem)}; }

    enum class FirstRow { Pair, Heading, MaybeHeading };

    // A first row is headings when it is styled so, when the cells over the
    // pair's columns both name a column ("Латински | Превод") and most rows
    // below do not (a test of language names is no heading), or when it
    // fills columns that the rows below leave mostly empty (a heading over
    // every column of a wide sheet, where only some hold the pairs). It may
    // be headings when one of the two cells names a column, or when it
    // alone starts with capitals over rows in lower case.
    FirstRow judgeFirstRow(qsizetype first, const std::optional<Columns>& chosen) {
        const TableRow& row = rows_[first];
        if (row.styledAsHeader) return FirstRow::Heading;
        const Columns columns = chosen ? *chosen : choose(first + 1);
        const TableCell* left = cellAt(row, columns.left);
        const TableCell* right = cellAt(row, columns.right);
        const bool bothNamed = namesColumns(left, right);
        // What the rows below hold, gathered in one pass; the costlier
        // questions only where their answer can matter.
        std::vector<qsizetype> filled; // by column
        qsizetype below = 0;
        // Of the first rows below, how many name columns too (a list of such
        // words): a sample tells it as well as every row, at a fixed cost.
        constexpr qsizetype sampleRows = 200;
        qsizetype sampled = 0;
        qsizetype namedBelow = 0;
        bool lowerCaseBelow = true;
        for (qsizetype i = first + 1; i < rows_.size(); ++i) {
            if (rows_[i].cells.isEmpty()) continue;
            ++below;
            if (!chosen) {
                for (const TableCell& cell : rows_[i].cells) {
                    const auto column = static_cast<std::size_t>(cell.column);
                    if (column >= filled.size()) filled.resize(column + 1);
                    ++filled[column];
                }
            }
            const TableCell* belowLeft = cellAt(rows_[i], columns.left);
            const TableCell* belowRight = cellAt(rows_[i], columns.right);
            if (bothNamed && sampled < sampleRows) {
                ++sampled;
                namedBelow += namesColumns(belowLeft, belowRight);
            }
            lowerCaseBelow =
                lowerCaseBelow && startsInLowerCase(belowLeft) && startsInLowerCase(belowRight);
        }
        if (bothNamed && namedBelow * 2 < sampled) return FirstRow::Heading;
        if (!chosen && below >= 2) {
            const auto mostlyEmpty = [&](const TableCell& cell) {
                const auto column = static_cast<std::size_t>(cell.column);
                return (column < filled.size() ? filled[column] : 0) * 2 < below;
            };
            if (std::count_if(row.cells.cbegin(), row.cells.cend(), mostlyEmpty) >= 2)
                return FirstRow::Heading;
        }
        const bool oneNamed = bothNamed || (left != nullptr && namesAColumn(left->text)) ||
                              (right != nullptr && namesAColumn(right->text));
        const bool capitalsOverLowerCase =
            below >= 2 && lowerCaseBelow && startsWithCapital(left) && startsWithCapital(right);
        return oneNamed || capitalsOverLowerCase ? FirstRow::MaybeHeading : FirstRow::Pair;
    }

    void remarkMaybeHeading(const TableRow& row) {
        QStringList texts;
        for (const TableCell& cell : row.cells.mid(0, 3))
            texts += quotedPhrase(cell.text);
        remarks_ += {row.cells.front().place,
                     QStringLiteral("Първият ред (%1) е прочетен като двойка, но може да е "
                                    "заглавен ред.")
                         .arg(texts.join(QStringLiteral(" | "))),
                     QStringLiteral("Ако той назовава колоните, отворете файла с --header yes; "
                                    "ако е двойка, всичко е наред.")};
    }

    // The first two columns that hold a value on at least a quarter of the
    // data rows (so an empty column, or one that holds only a header, is
    // passed over) and do not just number the rows, and the first column
    // after them that holds any value.
    Columns choose(qsizetype dataStart) {
        numbering_.clear();
        QHash<int, qsizetype> filled;
        QHash<int, qint64> lastNumber; // per column: its last number, or -1 once it is no count
        qsizetype dataRows = 0;
        for (qsizetype i = dataStart; i < rows_.size(); ++i) {
            if (rows_[i].cells.isEmpty()) continue;
            ++dataRows;
            for (const TableCell& cell : rows_[i].cells) {
                ++filled[cell.column];
                qint64& last = lastNumber[cell.column]; // 0 for a new column
                if (last < 0) continue;
                bool number = false;
                const qint64 n = QStringView(cell.text).trimmed().toLongLong(&number);
                last = number && n == last + 1 ? n : -1;
            }
        }
        if (dataRows >= 2) {
            for (auto it = lastNumber.cbegin(); it != lastNumber.cend(); ++it) {
                // 1, 2, 3, … on every data row: the rows' numbers.
                if (it.value() == dataRows && filled.value(it.key()) == dataRows) {
                    filled.remove(it.key());
                    numbering_ += it.key();
                }
            }
        }
        QList<int> used = filled.keys();
        std::sort(used.begin(), used.end());
        const qsizetype enough = std::max<qsizetype>(1, (dataRows + 3) / 4);
        Columns columns;
        for (const int column : used) {
            if (filled.value(column) < enough) continue;
            if (columns.left < 0) {
                columns.left = column;
            } else {
                columns.right = column;
                break;
            }
        }
        if (columns.left < 0) columns.left = used.isEmpty() ? 0 : used.first();
        if (columns.right < 0) columns.right = columns.left + 1;
        for (const int column : used) {
            if (column > columns.right) {
                columns.explanation = column;
                break;
            }
        }
        return columns;
    }

    QString describeColumns(const Columns& columns) const {
        QString text =
            QStringLiteral("колони %1 (вляво), %2 (вдясно)")
                .arg(columnName(columns.left, names_), columnName(columns.right, names_));
        if (columns.explanation >= 0)
            text += QStringLiteral(", %1 (обяснение)").arg(columnName(columns.explanation, names_));
        return text;
    }

    void readRow(const TableRow& row, const Columns& columns, bool othersCount) {
        if (row.cells.isEmpty()) return;
        if (othersCount) {
            for (const TableCell& cell : row.cells) {
                if (cell.column == columns.left || cell.column == columns.right ||
                    cell.column == columns.explanation || numbering_.contains(cell.column))
                    continue;
                if (cell.column > std::max(columns.right, columns.explanation)) {
                    problems_ +=
                        {cell.place, QStringLiteral("На този ред има повече от три колони."),
                         QStringLiteral("Оставете лявата фраза, дясната фраза и по "
                                        "желание обяснение; ако текстът съдържа "
                                        "разделителя, сложете го в кавички. С "
                                        "--columns могат да се изберат други колони.")};
                } else {
                    problems_ += {cell.place,
                                  QStringLiteral("Тази клетка е в колона %1, която почти навсякъде "
                                                 "е празна, затова не се чете като фраза.")
                                      .arg(columnName(cell.column, names_)),
                                  QStringLiteral("Преместете текста в колоните на двойките или "
                                                 "изберете колоните с --columns.")};
                }
                break;
            }
        }
        const TableCell* left = cellAt(row, columns.left);
        const TableCell* right = cellAt(row, columns.right);
        const TableCell* explanation =
            columns.explanation >= 0 ? cellAt(row, columns.explanation) : nullptr;
        if (left != nullptr && right != nullptr) {
            TestPair pair{{left->text, left->place}, {right->text, right->place}, {}, std::nullopt};
            if (explanation != nullptr) pair.explanation = explanation->text.split(u'\n');
            test_.pairs += std::move(pair);
            return;
        }
        // A left phrase alone may still be explained (why nothing answers it);
        // a right phrase may not, as explanations belong to left phrases.
        if (left != nullptr) {
            UnpairedLeftPhrase phrase{left->text, left->place};
            if (explanation != nullptr) phrase.explanation = explanation->text.split(u'\n');
            test_.unpairedLeft += std::move(phrase);
            remarkMissingPartner(row, *left, columns.right, explanation != nullptr);
            return;
        }
        if (right != nullptr) {
            test_.unpairedRight += Phrase{right->text, right->place};
            remarkMissingPartner(row, *right, columns.left);
        }
        if (explanation != nullptr) {
            problems_ +=
                {explanation->place, QStringLiteral("Обяснението е към ред без двойка фрази."),
                 QStringLiteral("Допишете липсващата фраза на реда или махнете "
                                "обяснението.")};
        }
    }

    // A phrase whose row leaves the other side empty stands without a
    // partner: on purpose (to make the choice harder) or by a slip. An
    // explanation on the row does not prove it on purpose: it may be a
    // pair's whose right phrase was left out.
    void remarkMissingPartner(const TableRow& row, const TableCell& phrase, int emptyColumn,
                              bool explained = false) {
        // A list with thousands of such rows is named by its first few and
        // a count: a longer list helps no one and costs its reading time.
        if (++missingPartners_ > shownMissingPartners) return;
        QString where;
        const qsizetype sheetEnd = phrase.place.cell.lastIndexOf(u'!');
        if (names_ == ColumnNames::Letters && sheetEnd >= 0) {
            where = QStringLiteral("клетка %1%2%3 е празна")
                        .arg(phrase.place.cell.left(sheetEnd + 1), columnLetters(emptyColumn))
                        .arg(row.number);
        } else {
            where = QStringLiteral("на ред %1 колона %2 е празна")
                        .arg(row.number)
                        .arg(columnName(emptyColumn, names_));
        }
        QString what =
            QStringLiteral("%1 остава без двойка: %2.").arg(quotedPhrase(phrase.text), where);
        if (explained) what += QStringLiteral(" Обяснението от реда се показва за нея.");
        remarks_ += {phrase.place, what,
                     QStringLiteral("Ако фразата е без двойка нарочно, за да затрудни избора, "
                                    "всичко е наред; иначе допишете двойката ѝ.")};
    }

    const QList<TableRow>& rows_;
    const ReadOptions& options_;
    const ColumnNames names_;
    QSet<int> numbering_; // columns that number the rows, passed over
    TestFile test_;
    QList<Problem> problems_;
    QList<Problem> remarks_;
    static constexpr int shownMissingPartners = 20;
    int missingPartners_ = 0;
};

} // namespace

QString columnLetters(int column) {
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

int columnFromLetters(QStringView letters) {
    if (letters.isEmpty() || letters.size() > 3) return -1;
    int column = 0;
    for (const QChar c : letters) {
        const char16_t upper = c.toUpper().unicode();
        if (upper < u'A' || upper > u'Z') return -1;
        column = column * 26 + (upper - u'A' + 1);
    }
    return column <= maxColumns ? column - 1 : -1;
}

ReadResult readTable(const QList<TableRow>& rows, const ReadOptions& options, ColumnNames names,
                     const QString& format) {
    return TableReader(rows, options, names).read(format);
}

bool holdsAPair(const QList<TableRow>& rows) {
    return std::any_of(rows.cbegin(), rows.cend(),
                       [](const TableRow& row) { return row.cells.size() >= 2; });
}

std::optional<Problem> columnsChoiceProblem(const QString& columns) {
    if (columns.isEmpty() || parseColumns(columns)) return std::nullopt;
    return Problem{{},
                   QStringLiteral("--columns „%1“ не назовава колони.").arg(columns),
                   QStringLiteral("Дайте лявата и дясната колона и по желание колоната с "
                                  "обяснения, с номер от 1 или с буква: „--columns 2,3“ или "
                                  "„--columns B,C,D“.")};
}

std::optional<Problem> headerChoiceProblem(const QString& header) {
    const QString word = header.toLower();
    if (word.isEmpty() || word == u"yes" || word == u"no") return std::nullopt;
    return Problem{{},
                   QStringLiteral("--header „%1“ не е „yes“ или „no“.").arg(header),
                   QStringLiteral("Напишете „--header yes“, ако първият ред назовава колоните, "
                                  "или „--header no“, ако и той е двойка.")};
}
