#include "report/classreport.h"

#include "core/datetimetext.h"
#include "core/values.h"
#include "report/utf8writer.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

// Never in a cell: the control characters other than the tab and the line
// breaks (C0, DEL and C1), which would only garble what a spreadsheet shows.
bool dropped(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c <= 0x9F);
}

// A text cell, quoted when it holds a separator of either kind, a quote, a
// tab or a line break, or begins or ends with a space. One that a
// spreadsheet would take for a formula gets an apostrophe in front, so a
// name never runs as one.
void appendCell(Utf8Writer& out, QStringView value) {
    bool quote = false;
    bool drop = false;
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u == u';' || u == u',' || u == u'"' || u == u'\t' || u == u'\n' || u == u'\r')
            quote = true;
        else if (dropped(u))
            drop = true;
    }
    if (drop) {
        QString kept = value.toString();
        kept.removeIf([](QChar c) { return dropped(c.unicode()); });
        appendCell(out, kept);
        return;
    }
    bool formula = false;
    if (!value.isEmpty()) {
        const char16_t first = value.front().unicode();
        formula = first == u'=' || first == u'+' || first == u'-' || first == u'@' ||
                  first == u'\t' || first == u'\r';
        quote = quote || value.front().isSpace() || value.back().isSpace();
    }
    if (quote) out += '"';
    if (formula) out += '\'';
    if (quote) {
        for (qsizetype from = 0; from <= value.size();) {
            qsizetype to = value.indexOf(u'"', from);
            if (to < 0) to = value.size();
            out += value.sliced(from, to - from);
            if (to < value.size()) out += std::string_view("\"\"");
            from = to + 1;
        }
        out += '"';
    } else {
        out += value;
    }
}

// A table for a spreadsheet, written straight into UTF-8.
class Csv {
public:
    // With the byte-order mark a spreadsheet needs, or without it for the
    // cells of a row kept to be repeated.
    enum class Start { Marked, Bare };
    explicit Csv(qsizetype expected, Start start = Start::Marked) : m_out(expected) {
        if (start == Start::Marked) m_out += std::string_view("\xEF\xBB\xBF");
        m_rowStart = m_out.size();
    }

    // The cells of this row so far, to be repeated in other rows.
    std::string_view rowSoFar() const { return m_out.since(m_rowStart); }
    // Cells as rowSoFar() gave them.
    Csv& cells(std::string_view written) {
        separate();
        m_out += written;
        return *this;
    }

    Csv& text(QStringView value) {
        separate();
        appendCell(m_out, value);
        return *this;
    }
    Csv& number(qint64 n) {
        separate();
        char16_t text[21];
        const char16_t* start = decimalBefore(std::end(text), n);
        m_out += QStringView(start, std::end(text));
        return *this;
    }
    Csv& time(const QDateTime& time) {
        separate();
        m_out += SpreadsheetTime(time).text();
        return *this;
    }
    // A row of column headings.
    Csv& headings(std::initializer_list<const char*> names) {
        for (const char* name : names)
            text(QString::fromUtf8(name));
        endRow();
        return *this;
    }
    void endRow() {
        m_out += std::string_view("\r\n");
        m_first = true;
        m_rowStart = m_out.size();
    }
    QByteArray bytes() { return m_out.bytes(); }

private:
    void separate() {
        if (!m_first) m_out += ';';
        m_first = false;
    }

    Utf8Writer m_out;
    qsizetype m_rowStart = 0;
    bool m_first = true;
};

} // namespace

QString csvCell(QStringView value) {
    Utf8Writer cell(value.size() + 8);
    appendCell(cell, value);
    return QString::fromUtf8(cell.bytes());
}

QByteArray resultsCsv(const QList<RecordFile>& files) {
    qsizetype records = 0;
    for (const RecordFile& file : files)
        records += file.record ? 1 : 0;
    Csv csv(400 + records * 400);
    csv.headings({"Тест", "Ученик", "Потребител", "Компютър", "Начало", "Край",
                  "Продължителност (с)", "Завършен", "Резултат", "Процент", "Верни",
                  "Верни комбинации", "Отговори", "Върнати", "Обяснения", "Оценка", "Оценка (цяла)",
                  "Отпечатък на теста", "Файл"});
    for (const RecordFile& file : files) {
        if (!file.record) continue;
        const AttemptRecord& r = *file.record;
        QStringList explained;
        for (const ExplanationRecord& e : r.explanations)
            explained.append(e.left);
        csv.text(r.testTitle).text(r.pupil).text(r.login).text(r.computer);
        csv.time(r.started).time(r.ended).number(r.durationSeconds());
        csv.text(r.finished ? u"да" : u"не").text(r.result);
        if (r.finished)
            csv.number(r.percent).number(r.rightCount);
        else
            csv.text({}).text({});
        csv.number(r.combinations).number(r.answers.size()).number(r.takenBack);
        csv.text(explained.join(QStringLiteral(" | ")));
        // Under the linear rule the mark to two decimals and the whole mark;
        // under a test's thresholds the whole mark only.
        const std::optional<Mark> mark = r.mark();
        if (mark && mark->hundredths)
            csv.text(QStringLiteral("%1,%2")
                         .arg(*mark->hundredths / 100)
                         .arg(*mark->hundredths % 100, 2, 10, QLatin1Char('0')));
        else
            csv.text({});
        if (mark)
            csv.number(mark->whole);
        else
            csv.text({});
        csv.text(r.testHash).text(file.name);
        csv.endRow();
    }
    return csv.bytes();
}

QByteArray answersCsv(const QList<RecordFile>& files) {
    // Room for what is usual, counted from the records rather than the
    // files: a folder may hold many files that are no records.
    qsizetype rows = 0;
    for (const RecordFile& file : files)
        rows += file.record ? file.record->answers.size() : 0;
    Csv csv(400 + rows * 120);
    csv.headings({"Тест", "Ученик", "Начало на опита", "№", "Лява фраза", "Избрана", "Вярната",
                  "Верен", "Въведен"});
    for (const RecordFile& file : files) {
        if (!file.record) continue;
        const AttemptRecord& r = *file.record;
        // The attempt's cells, the same in each of its rows.
        Csv attempt(256, Csv::Start::Bare);
        attempt.text(r.testTitle).text(r.pupil).time(r.started);
        for (qsizetype i = 0; i < r.answers.size(); ++i) {
            const AnswerRecord& a = r.answers[i];
            csv.cells(attempt.rowSoFar()).number(i + 1);
            csv.text(a.left).text(a.chosen).text(a.belongs).text(a.right ? u"да" : u"не");
            csv.time(a.entered);
            csv.endRow();
        }
    }
    return csv.bytes();
}
