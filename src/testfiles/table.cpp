#include "table.h"

#include "checks.h"

#include <QHash>
#include <QSet>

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

QString headerWord(const QString& text) {
    QString word = text.trimmed().toLower();
    while (word.endsWith(u':') || word.endsWith(u'.'))
        word.chop(1);
    return word.trimmed();
}

bool namesColumns(const TableCell* left, const TableCell* right) {
    static const QStringList leftWords = {
        QStringLiteral("left"),        QStringLiteral("term"),       QStringLiteral("terms"),
        QStringLiteral("question"),    QStringLiteral("questions"),  QStringLiteral("word"),
        QStringLiteral("words"),       QStringLiteral("phrase"),     QStringLiteral("ляво"),
        QStringLiteral("лява"),        QStringLiteral("термин"),     QStringLiteral("термини"),
        QStringLiteral("понятие"),     QStringLiteral("понятия"),    QStringLiteral("въпрос"),
        QStringLiteral("въпроси"),     QStringLiteral("дума"),       QStringLiteral("думи"),
        QStringLiteral("фраза"),       QStringLiteral("израз"),      QStringLiteral("лява фраза"),
        QStringLiteral("лява колона"), QStringLiteral("left phrase")};
    static const QStringList rightWords = {
        QStringLiteral("right"),       QStringLiteral("definition"),
        QStringLiteral("definitions"), QStringLiteral("answer"),
        QStringLiteral("answers"),     QStringLiteral("meaning"),
        QStringLiteral("translation"), QStringLiteral("дясно"),
        QStringLiteral("дясна"),       QStringLiteral("определение"),
        QStringLiteral("определения"), QStringLiteral("отговор"),
        QStringLiteral("отговори"),    QStringLiteral("значение"),
        QStringLiteral("превод"),      QStringLiteral("смисъл"),
        QStringLiteral("дясна фраза"), QStringLiteral("дясна колона"),
        QStringLiteral("right phrase")};
    return left != nullptr && right != nullptr && leftWords.contains(headerWord(left->text)) &&
           rightWords.contains(headerWord(right->text));
}

// A left word in one cell and a right word in a later one.
bool namesSomeColumns(const TableRow& row) {
    for (qsizetype i = 0; i < row.cells.size(); ++i) {
        for (qsizetype j = i + 1; j < row.cells.size(); ++j) {
            if (namesColumns(&row.cells[i], &row.cells[j])) return true;
        }
    }
    return false;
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
            const TableRow& row = rows_[first];
            if (!header.isEmpty()) {
                hasHeader = header == u"yes";
            } else if (row.styledAsHeader) {
                hasHeader = true;
            } else if (chosen) {
                // Either way round: a teacher may take the columns swapped.
                const TableCell* left = cellAt(row, chosen->left);
                const TableCell* right = cellAt(row, chosen->right);
                hasHeader = namesColumns(left, right) || namesColumns(right, left);
            } else {
                hasHeader = namesSomeColumns(row);
            }
        }
        const qsizetype dataStart = hasHeader ? first + 1 : first;
        const Columns columns = chosen ? *chosen : choose(dataStart);

        for (qsizetype i = dataStart; i < rows_.size(); ++i)
            readRow(rows_[i], columns, !chosen);

        if (problems_.isEmpty()) {
            return ReadTest{std::move(test_),
                            {describeColumns(columns),
                             hasHeader ? QStringLiteral("заглавен ред %1").arg(rows_[first].number)
                                       : QStringLiteral("без заглавен ред")}};
        }
        problems_ += checkTest(test_, Completeness::Partial);
        return std::move(problems_);
    }

private:
    static ReadResult refuse(Problem problem) { return QList<Problem>{std::move(problem)}; }

    // The first two columns that hold a value on at least a quarter of the
    // data rows (so an empty column, or one that holds only a header, is
    // passed over) and do not just number the rows, and the first column
    // after them that holds any value.
    Columns choose(qsizetype dataStart) {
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
        if (left != nullptr) test_.unpairedLeft += Phrase{left->text, left->place};
        if (right != nullptr) test_.unpairedRight += Phrase{right->text, right->place};
        if (explanation != nullptr) {
            problems_ +=
                {explanation->place, QStringLiteral("Обяснението е към ред без двойка фрази."),
                 QStringLiteral("Допишете липсващата фраза на реда или махнете "
                                "обяснението.")};
        }
    }

    const QList<TableRow>& rows_;
    const ReadOptions& options_;
    const ColumnNames names_;
    QSet<int> numbering_; // columns that number the rows, passed over
    TestFile test_;
    QList<Problem> problems_;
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
