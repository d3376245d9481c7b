#include "report/classreport.h"

#include "core/values.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <array>
#include <iterator>

const char reportSignature[] = "<!DOCTYPE html>\n<!-- ziven: class report -->\n";

namespace {

QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&#39;");
            break;
        default:
            // Control characters are not allowed in a page; a record may
            // still hold them.
            if (c.unicode() < 0x20 && c != u'\n' && c != u'\t')
                out += u'\uFFFD';
            else
                out += c;
        }
    }
    return out;
}

// Too long for a chart's label: cut, with an ellipsis.
QString shortened(const QString& text, int longest) {
    return text.size() <= longest ? text : text.left(longest - 1) + u'…';
}

QString durationText(qint64 seconds) {
    const qint64 h = seconds / 3600;
    const qint64 m = seconds / 60 % 60;
    const qint64 s = seconds % 60;
    const QString ms =
        QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return h > 0 ? QStringLiteral("%1:%2").arg(h).arg(ms) : ms;
}

QString dateText(const QDateTime& time) {
    if (!time.isValid()) return {};
    const QDate date = time.date();
    const QTime clock = time.time();
    return QStringLiteral("%1.%2.%3 %4:%5")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(clock.hour(), 2, 10, QLatin1Char('0'))
        .arg(clock.minute(), 2, 10, QLatin1Char('0'));
}

struct PairStats {
    QString left;
    int right = 0;
    QHash<QString, int> wrong; // partner chosen wrongly: how often
};

struct TestGroup {
    QString title;
    QString hash;
    QList<const AttemptRecord*> attempts;
};

QList<TestGroup> groupByTest(const QList<RecordFile>& files) {
    QHash<QString, qsizetype> index;
    QList<TestGroup> groups;
    for (const RecordFile& file : files) {
        if (!file.record) continue;
        const AttemptRecord& record = *file.record;
        const QString key = record.testHash + u'\n' + record.testTitle;
        auto it = index.constFind(key);
        if (it == index.constEnd()) {
            it = index.insert(key, groups.size());
            groups.append({record.testTitle, record.testHash, {}});
        }
        groups[*it].attempts.append(&record);
    }
    std::sort(groups.begin(), groups.end(), [](const TestGroup& a, const TestGroup& b) {
        const int byTitle = QString::compare(a.title, b.title, Qt::CaseInsensitive);
        return byTitle != 0 ? byTitle < 0 : a.hash < b.hash;
    });
    for (TestGroup& group : groups) {
        std::stable_sort(group.attempts.begin(), group.attempts.end(),
                         [](const AttemptRecord* a, const AttemptRecord* b) {
                             const int byName =
                                 QString::compare(a->pupil, b->pupil, Qt::CaseInsensitive);
                             return byName != 0 ? byName < 0 : a->started < b->started;
                         });
    }
    return groups;
}

const QString style = QStringLiteral(R"(
body { font-family: "Liberation Sans", Arial, sans-serif; margin: 1.5em; color: #111; }
h1 { font-size: 1.6em; } h2 { font-size: 1.3em; margin-top: 2em; border-bottom: 2px solid #2e7d32; }
table { border-collapse: collapse; margin: 0.8em 0; }
th, td { border: 1px solid #999; padding: 0.2em 0.6em; text-align: left; }
th { background: #e8f5e9; }
td.num { text-align: right; }
tr.unfinished td { color: #8a1c1c; font-style: italic; }
figure { margin: 1em 0; } figcaption { font-weight: bold; margin-bottom: 0.3em; }
svg text { font-family: "Liberation Sans", Arial, sans-serif; font-size: 12px; fill: #111; }
.note { color: #444; }
@media print {
  body { margin: 0; } nav { display: none; }
  section.test { break-before: page; }
  figure, tr { break-inside: avoid; }
  th { background: none; }
}
)");

// Results in ten bands of ten points; 100 goes with 90.
QString distributionChart(const TestGroup& group) {
    std::array<int, 10> bands{};
    int finished = 0;
    for (const AttemptRecord* attempt : group.attempts) {
        if (!attempt->finished) continue;
        ++bands[static_cast<std::size_t>(std::min(attempt->percent / 10, 9))];
        ++finished;
    }
    const int most = std::max(1, *std::max_element(bands.begin(), bands.end()));
    constexpr int barWidth = 50, gap = 8, height = 160, left = 40, top = 20;
    const int width = left + 10 * (barWidth + gap) + 10;
    QString svg = QStringLiteral("<svg class=\"distribution\" xmlns=\"http://www.w3.org/2000/svg\" "
                                 "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" role=\"img\" "
                                 "aria-label=\"Разпределение на %3 резултата\">")
                      .arg(width)
                      .arg(top + height + 40)
                      .arg(finished);
    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#333\"/>")
               .arg(left - 4)
               .arg(top + height)
               .arg(width - 6);
    for (int b = 0; b < 10; ++b) {
        const int count = bands[static_cast<std::size_t>(b)];
        const int h = count * height / most;
        const int x = left + b * (barWidth + gap);
        svg += QStringLiteral("<rect class=\"band\" x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                              "fill=\"#2e7d32\"><title>%5–%6%: %7</title></rect>")
                   .arg(x)
                   .arg(top + height - h)
                   .arg(barWidth)
                   .arg(h)
                   .arg(b * 10)
                   .arg(b == 9 ? 100 : b * 10 + 9)
                   .arg(count);
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>")
                   .arg(x + barWidth / 2)
                   .arg(top + height - h - 4)
                   .arg(count);
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3–%4</text>")
                   .arg(x + barWidth / 2)
                   .arg(top + height + 16)
                   .arg(b * 10)
                   .arg(b == 9 ? 100 : b * 10 + 9);
    }
    svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">резултат, %</text>")
               .arg(left + 5 * (barWidth + gap))
               .arg(top + height + 34);
    svg += QLatin1String("</svg>");
    return svg;
}

// One row a pair, the hardest first: the share of finished attempts that
// got it right, and the wrong partner chosen most often.
QString pairsChart(const TestGroup& group) {
    QHash<QString, qsizetype> index;
    QList<PairStats> pairs;
    int finished = 0;
    for (const AttemptRecord* attempt : group.attempts) {
        if (!attempt->finished) continue;
        ++finished;
        for (const AnswerRecord& answer : attempt->answers) {
            auto it = index.constFind(answer.left);
            if (it == index.constEnd()) {
                it = index.insert(answer.left, pairs.size());
                pairs.append({answer.left, 0, {}});
            }
            PairStats& pair = pairs[*it];
            if (answer.right)
                ++pair.right;
            else
                ++pair.wrong[answer.chosen];
        }
    }
    if (pairs.isEmpty()) return QStringLiteral("<p class=\"note\">Няма завършени опити.</p>");
    std::sort(pairs.begin(), pairs.end(), [](const PairStats& a, const PairStats& b) {
        return a.right != b.right ? a.right < b.right : a.left < b.left;
    });
    constexpr int labelWidth = 260, barWidth = 220, row = 22, top = 6;
    const int width = labelWidth + barWidth + 420;
    const int height = top + static_cast<int>(pairs.size()) * row + 6;
    QString svg = QStringLiteral("<svg class=\"pairs\" xmlns=\"http://www.w3.org/2000/svg\" "
                                 "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" role=\"img\" "
                                 "aria-label=\"Верни отговори по двойки\">")
                      .arg(width)
                      .arg(height);
    int y = top;
    for (const PairStats& pair : pairs) {
        const int w = pair.right * barWidth / std::max(1, finished);
        QString wrongText;
        int most = 0;
        QString mostChosen;
        for (auto it = pair.wrong.cbegin(); it != pair.wrong.cend(); ++it) {
            if (it.value() > most || (it.value() == most && it.key() < mostChosen)) {
                most = it.value();
                mostChosen = it.key();
            }
        }
        if (most > 0)
            wrongText = QStringLiteral("; най-често грешно: „%1“ (%2)")
                            .arg(escaped(shortened(mostChosen, 40)))
                            .arg(most);
        svg += QStringLiteral("<g class=\"pair\"><title>%1</title>").arg(escaped(pair.left));
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>")
                   .arg(labelWidth - 6)
                   .arg(y + 15)
                   .arg(escaped(shortened(pair.left, 36)));
        svg +=
            QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#e0e0e0\"/>"
                           "<rect class=\"right\" x=\"%1\" y=\"%2\" width=\"%5\" height=\"%4\" "
                           "fill=\"#2e7d32\"/>")
                .arg(labelWidth)
                .arg(y + 3)
                .arg(barWidth)
                .arg(row - 6)
                .arg(w);
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\">%3 от %4%5</text></g>")
                   .arg(labelWidth + barWidth + 6)
                   .arg(y + 15)
                   .arg(pair.right)
                   .arg(finished)
                   .arg(wrongText);
        y += row;
    }
    svg += QLatin1String("</svg>");
    return svg;
}

QString pupilsTable(const TestGroup& group) {
    QString html = QStringLiteral(
        "<table class=\"pupils\"><thead><tr><th>Ученик</th><th>Резултат</th><th>Верни</th>"
        "<th>Продължителност</th><th>Дата</th><th>Компютър</th><th>Върнати</th>"
        "</tr></thead><tbody>\n");
    for (const AttemptRecord* a : group.attempts) {
        html += a->finished ? QStringLiteral("<tr>") : QStringLiteral("<tr class=\"unfinished\">");
        html += QStringLiteral("<td>") + escaped(a->pupil) + QStringLiteral("</td>");
        html += a->finished ? QStringLiteral("<td>") + escaped(a->result) + QStringLiteral("</td>")
                            : QStringLiteral("<td>незавършен</td>");
        html += QStringLiteral("<td class=\"num\">%1 от %2</td>")
                    .arg(a->finished ? QString::number(a->rightCount) : QStringLiteral("–"))
                    .arg(a->combinations);
        html += QStringLiteral("<td class=\"num\">") + durationText(a->durationSeconds()) +
                QStringLiteral("</td><td>") + dateText(a->started) + QStringLiteral("</td><td>") +
                escaped(a->computer) + QStringLiteral("</td><td class=\"num\">") +
                QString::number(a->takenBack) + QStringLiteral("</td></tr>\n");
    }
    html += QStringLiteral("</tbody></table>\n");
    return html;
}

void appendNumber(QString& out, qint64 n) {
    char16_t text[21];
    const char16_t* start = decimalBefore(std::end(text), n);
    out.append(reinterpret_cast<const QChar*>(start), std::end(text) - start);
}

// "2025-03-14 09:30:00" in the record's own offset: what spreadsheets read
// as a date and time. Made by hand and appended at once, as formatting
// through QDateTime, or a letter at a time, takes most of the time of a
// large report.
void appendTime(QString& out, const QDateTime& time) {
    if (!time.isValid()) return;
    // The wall clock of the time's own offset, from its milliseconds: one
    // calendar conversion instead of one for each of date() and time().
    constexpr qint64 msPerDay = 24 * 60 * 60 * 1000;
    constexpr qint64 julianDayOfEpoch = 2440588;
    const qint64 local = time.toMSecsSinceEpoch() + qint64(time.offsetFromUtc()) * 1000;
    qint64 days = local / msPerDay;
    qint64 msOfDay = local % msPerDay;
    if (msOfDay < 0) {
        msOfDay += msPerDay;
        --days;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    QDate::fromJulianDay(julianDayOfEpoch + days).getDate(&year, &month, &day);
    const qint64 seconds = msOfDay / 1000;
    // Written from its end, so that the year may take any number of digits.
    char16_t text[40];
    char16_t* start = std::end(text);
    for (const auto& [value, mark] :
         {std::pair{seconds % 60, u':'}, std::pair{seconds / 60 % 60, u':'},
          std::pair{seconds / 3600, u' '}, std::pair{qint64(day), u'-'},
          std::pair{qint64(month), u'-'}}) {
        start = decimalBefore(start, value, 2);
        *--start = mark;
    }
    start = decimalBefore(start, year, 4);
    out.append(reinterpret_cast<const QChar*>(start), std::end(text) - start);
}

// A table for a spreadsheet, written straight into one text.
class Csv {
public:
    explicit Csv(qsizetype expected) {
        m_bytes.reserve(expected);
        m_bytes += QByteArrayLiteral("\xEF\xBB\xBF");
        m_text.reserve(std::min(expected, chunk + 4096));
    }

    // The cells of this row so far, to be repeated in other rows.
    const QString& rowSoFar() const { return m_text; }
    // Cells as rowSoFar() gave them.
    Csv& cells(QStringView written) {
        separate();
        m_text += written;
        return *this;
    }

    // A text cell. One that a spreadsheet would take for a formula gets an
    // apostrophe in front, so a name never runs as one.
    Csv& text(QStringView value) {
        separate();
        bool formula = false;
        bool quote = false;
        if (!value.isEmpty()) {
            const char16_t first = value.front().unicode();
            formula = first == u'=' || first == u'+' || first == u'-' || first == u'@' ||
                      first == u'\t' || first == u'\r';
            quote = value.front().isSpace() || value.back().isSpace();
        }
        for (const QChar c : value) {
            const char16_t u = c.unicode();
            if (u == u';' || u == u'"' || u == u'\n' || u == u'\r') {
                quote = true;
                break;
            }
        }
        if (quote) m_text += u'"';
        if (formula) m_text += u'\'';
        if (quote) {
            for (const QChar c : value) {
                if (c == u'"') m_text += u'"';
                m_text += c;
            }
            m_text += u'"';
        } else {
            m_text += value;
        }
        return *this;
    }
    Csv& number(qint64 n) {
        separate();
        appendNumber(m_text, n);
        return *this;
    }
    Csv& time(const QDateTime& time) {
        separate();
        appendTime(m_text, time);
        return *this;
    }
    void endRow() {
        m_text += QLatin1String("\r\n");
        m_first = true;
        // Encoded a piece at a time: the whole table as text would take
        // twice the memory of its bytes.
        if (m_text.size() >= chunk) flush();
    }
    QByteArray bytes() {
        flush();
        return m_bytes;
    }

private:
    void separate() {
        if (!m_first) m_text += u';';
        m_first = false;
    }

    void flush() {
        m_bytes += m_text.toUtf8();
        m_text.resize(0); // keeps its room
    }

    static constexpr qsizetype chunk = 1 << 16;
    QByteArray m_bytes;
    QString m_text;
    bool m_first = true;
};

} // namespace

QByteArray reportHtml(const QList<RecordFile>& files, const QDateTime& made) {
    const QList<TestGroup> groups = groupByTest(files);
    qsizetype readable = 0;
    for (const RecordFile& file : files)
        readable += file.record ? 1 : 0;

    QString html = QString::fromLatin1(reportSignature);
    html += QStringLiteral("<html lang=\"bg\"><head><meta charset=\"utf-8\">"
                           "<meta name=\"generator\" content=\"ziven\">"
                           "<title>Резултати от тестовете</title><style>") +
            style + QStringLiteral("</style></head><body>\n<h1>Резултати от тестовете</h1>\n");
    html += QStringLiteral("<p class=\"note\">Направен на %1 от %2 записа в папката")
                .arg(dateText(made))
                .arg(readable);
    if (readable != files.size())
        html += QStringLiteral("; %1 не могат да се прочетат (вижте края)")
                    .arg(files.size() - readable);
    html += QStringLiteral(".</p>\n");
    if (groups.size() > 1) {
        html += QStringLiteral("<nav><ul>");
        for (const TestGroup& group : groups)
            html += QStringLiteral("<li><a href=\"#t-%1\">%2</a> (%3)</li>")
                        .arg(group.hash.left(16).toHtmlEscaped(), escaped(group.title))
                        .arg(group.attempts.size());
        html += QStringLiteral("</ul></nav>\n");
    }
    for (const TestGroup& group : groups) {
        int finished = 0;
        long long percentSum = 0;
        for (const AttemptRecord* a : group.attempts) {
            if (!a->finished) continue;
            ++finished;
            percentSum += a->percent;
        }
        html += QStringLiteral("<section class=\"test\" id=\"t-%1\"><h2>%2</h2>\n")
                    .arg(escaped(group.hash.left(16)),
                         escaped(group.title.isEmpty() ? QStringLiteral("Тест без заглавие")
                                                       : group.title));
        html += QStringLiteral("<p class=\"note\">%1 опита, %2 завършени")
                    .arg(group.attempts.size())
                    .arg(finished);
        if (finished > 0)
            html += QStringLiteral(", среден резултат %1%")
                        .arg(QLocale(QLocale::Bulgarian)
                                 .toString(static_cast<double>(percentSum) / finished, 'f', 1));
        html += QStringLiteral(".</p>\n");
        html += pupilsTable(group);
        html += QStringLiteral("<figure><figcaption>Разпределение на резултатите (брой "
                               "ученици)</figcaption>") +
                distributionChart(group) + QStringLiteral("</figure>\n");
        html += QStringLiteral("<figure><figcaption>Двойките: колко ученици са ги свързали "
                               "вярно</figcaption>") +
                pairsChart(group) + QStringLiteral("</figure>\n</section>\n");
    }
    if (groups.isEmpty())
        html += QStringLiteral("<p>В папката още няма записи на резултати.</p>\n");
    if (readable != files.size()) {
        html += QStringLiteral("<section class=\"unreadable\"><h2>Записи, които не могат да се "
                               "прочетат</h2><ul>\n");
        for (const RecordFile& file : files) {
            if (file.record) continue;
            html += QStringLiteral("<li><code>%1</code>: %2</li>\n")
                        .arg(escaped(file.name), escaped(file.problem));
        }
        html += QStringLiteral("</ul></section>\n");
    }
    html += QStringLiteral("</body></html>\n");
    return html.toUtf8();
}

QByteArray resultsCsv(const QList<RecordFile>& files) {
    Csv csv(files.size() * 400);
    for (const char* heading :
         {"Тест", "Ученик", "Потребител", "Компютър", "Начало", "Край", "Продължителност (с)",
          "Завършен", "Резултат", "Процент", "Верни", "Верни комбинации", "Отговори", "Върнати",
          "Обяснения", "Отпечатък на теста", "Файл"})
        csv.text(QString::fromUtf8(heading));
    csv.endRow();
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
        csv.text(explained.join(QStringLiteral(" | "))).text(r.testHash).text(file.name);
        csv.endRow();
    }
    return csv.bytes();
}

QByteArray answersCsv(const QList<RecordFile>& files) {
    Csv csv(files.size() * 3000);
    for (const char* heading : {"Тест", "Ученик", "Начало на опита", "№", "Лява фраза", "Избрана",
                                "Вярната", "Верен", "Въведен"})
        csv.text(QString::fromUtf8(heading));
    csv.endRow();
    for (const RecordFile& file : files) {
        if (!file.record) continue;
        const AttemptRecord& r = *file.record;
        // The attempt's cells, the same in each of its rows.
        Csv attempt(256);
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
