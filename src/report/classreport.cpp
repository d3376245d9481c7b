#include "report/classreport.h"

#include "core/datetimetext.h"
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
            // Control characters (C0 but tab and line feed, DEL, C1) are
            // not allowed in a page; a record may still hold them.
            if ((c.unicode() < 0x20 && c != u'\n' && c != u'\t') ||
                (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
                out += u'\uFFFD';
            else
                out += c;
        }
    }
    return out;
}

// The page as it is made: its text is encoded a piece at a time, so that a
// large page is never held whole in UTF-16 beside its UTF-8.
class Page {
public:
    Page& operator+=(const QString& text) {
        m_text += text;
        if (m_text.size() >= chunk) flush();
        return *this;
    }
    QByteArray bytes() {
        flush();
        return std::move(m_bytes);
    }

private:
    void flush() {
        m_bytes += m_text.toUtf8();
        m_text.resize(0); // keeps its room
    }

    static constexpr qsizetype chunk = 1 << 16;
    QByteArray m_bytes;
    QString m_text;
};

// What the report shows as an attempt's result: made from its numbers, as
// the charts are, so that the table and the charts never disagree.
QString resultText(const AttemptRecord& attempt) {
    return QStringLiteral("Верни: ") + QString::number(attempt.percent) + u'%';
}

// Too long for a chart's label: cut, with an ellipsis.
QString shortened(const QString& text, int longest) {
    return text.size() <= longest ? text : text.left(longest - 1) + u'…';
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
void pairsChart(Page& page, const TestGroup& group) {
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
    if (pairs.isEmpty()) {
        page += QStringLiteral("<p class=\"note\">Няма завършени опити.</p>");
        return;
    }
    std::sort(pairs.begin(), pairs.end(), [](const PairStats& a, const PairStats& b) {
        return a.right != b.right ? a.right < b.right : a.left < b.left;
    });
    constexpr int labelWidth = 260, barWidth = 220, row = 22, top = 6;
    const int width = labelWidth + barWidth + 420;
    const int height = top + static_cast<int>(pairs.size()) * row + 6;
    page += QStringLiteral("<svg class=\"pairs\" xmlns=\"http://www.w3.org/2000/svg\" "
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
                            .arg(escaped(shortened(mostChosen, 40)), QString::number(most));
        page += QStringLiteral("<g class=\"pair\"><title>%1</title>").arg(escaped(pair.left));
        page += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>")
                    .arg(labelWidth - 6)
                    .arg(y + 15)
                    .arg(escaped(shortened(pair.left, 36)));
        page +=
            QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#e0e0e0\"/>"
                           "<rect class=\"right\" x=\"%1\" y=\"%2\" width=\"%5\" height=\"%4\" "
                           "fill=\"#2e7d32\"/>")
                .arg(labelWidth)
                .arg(y + 3)
                .arg(barWidth)
                .arg(row - 6)
                .arg(w);
        page += QStringLiteral("<text x=\"%1\" y=\"%2\">%3 от %4%5</text></g>")
                    .arg(labelWidth + barWidth + 6)
                    .arg(y + 15)
                    .arg(pair.right)
                    .arg(finished)
                    .arg(wrongText);
        y += row;
    }
    page += QStringLiteral("</svg>");
}

void pupilsTable(Page& html, const TestGroup& group) {
    html += QStringLiteral(
        "<table class=\"pupils\"><thead><tr><th>Ученик</th><th>Резултат</th><th>Верни</th>"
        "<th>Продължителност</th><th>Дата</th><th>Компютър</th><th>Върнати</th>"
        "</tr></thead><tbody>\n");
    for (const AttemptRecord* a : group.attempts) {
        html += a->finished ? QStringLiteral("<tr>") : QStringLiteral("<tr class=\"unfinished\">");
        html += QStringLiteral("<td>") + escaped(a->pupil) + QStringLiteral("</td>");
        html += a->finished ? QStringLiteral("<td>") + resultText(*a) + QStringLiteral("</td>")
                            : QStringLiteral("<td>незавършен</td>");
        html += QStringLiteral("<td class=\"num\">%1 от %2</td>")
                    .arg(a->finished ? QString::number(a->rightCount) : QStringLiteral("–"))
                    .arg(a->combinations);
        html += QStringLiteral("<td class=\"num\">") + durationText(a->durationSeconds()) +
                QStringLiteral("</td><td>") + shownDateTime(a->started) +
                QStringLiteral("</td><td>") + escaped(a->computer) +
                QStringLiteral("</td><td class=\"num\">") + QString::number(a->takenBack) +
                QStringLiteral("</td></tr>\n");
    }
    html += QStringLiteral("</tbody></table>\n");
}

} // namespace

QByteArray reportHtml(const QList<RecordFile>& files, const QDateTime& made) {
    const QList<TestGroup> groups = groupByTest(files);
    qsizetype readable = 0;
    std::array<qsizetype, 3> omitted{};
    for (const RecordFile& file : files) {
        if (file.record)
            ++readable;
        else
            ++omitted[static_cast<std::size_t>(file.omission)];
    }
    const qsizetype unreadable = omitted[std::size_t(RecordFile::Omission::Unreadable)];
    const qsizetype copies = omitted[std::size_t(RecordFile::Omission::Copy)];
    const qsizetype overBudget = omitted[std::size_t(RecordFile::Omission::OverBudget)];

    Page html;
    html += QString::fromLatin1(reportSignature);
    html += QStringLiteral("<html lang=\"bg\"><head><meta charset=\"utf-8\">"
                           "<meta name=\"generator\" content=\"ziven\">"
                           "<title>Резултати от тестовете</title><style>") +
            style + QStringLiteral("</style></head><body>\n<h1>Резултати от тестовете</h1>\n");
    html += QStringLiteral("<p class=\"note\">Направен на %1 от %2 записа в папката")
                .arg(shownDateTime(made))
                .arg(readable);
    if (unreadable > 0)
        html += QStringLiteral("; %1 не могат да се прочетат (вижте края)").arg(unreadable);
    if (copies > 0) html += QStringLiteral("; %1 са копия и не се броят").arg(copies);
    if (overBudget > 0)
        html += QStringLiteral("; %1 не са включени, защото отчетът стигна границата си")
                    .arg(overBudget);
    html += QStringLiteral(".</p>\n");
    if (groups.size() > 1) {
        html += QStringLiteral("<nav><ul>");
        for (const TestGroup& group : groups)
            html += QStringLiteral("<li><a href=\"#t-%1\">%2</a> (%3)</li>")
                        .arg(escaped(group.hash.left(16)), escaped(group.title))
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
        pupilsTable(html, group);
        html += QStringLiteral("<figure><figcaption>Разпределение на резултатите (брой "
                               "ученици)</figcaption>") +
                distributionChart(group) + QStringLiteral("</figure>\n");
        html += QStringLiteral("<figure><figcaption>Двойките: колко ученици са ги свързали "
                               "вярно</figcaption>");
        pairsChart(html, group);
        html += QStringLiteral("</figure>\n</section>\n");
    }
    if (groups.isEmpty())
        html += QStringLiteral("<p>В папката още няма записи на резултати.</p>\n");
    const auto listed = [&files, &html](RecordFile::Omission omission) {
        for (const RecordFile& file : files) {
            if (file.record || file.omission != omission) continue;
            html += QStringLiteral("<li><code>%1</code>: %2</li>\n")
                        .arg(escaped(file.name), escaped(file.problem));
        }
    };
    if (unreadable > 0) {
        html += QStringLiteral("<section class=\"unreadable\"><h2>Записи, които не могат да се "
                               "прочетат</h2><ul>\n");
        listed(RecordFile::Omission::Unreadable);
        html += QStringLiteral("</ul></section>\n");
    }
    if (copies > 0) {
        html += QStringLiteral("<section class=\"copies\"><h2>Копия на записи, които не се "
                               "броят</h2><ul>\n");
        listed(RecordFile::Omission::Copy);
        html += QStringLiteral("</ul></section>\n");
    }
    if (overBudget > 0) {
        // One reason for them all, and their names.
        html += QStringLiteral("<section class=\"over-budget\"><h2>Записи, които не са "
                               "включени</h2>\n");
        QString reason;
        for (const RecordFile& file : files) {
            if (file.record || file.omission != RecordFile::Omission::OverBudget) continue;
            if (file.problem != reason) {
                if (!reason.isEmpty()) html += QStringLiteral("</p>\n");
                reason = file.problem;
                html += QStringLiteral("<p>%1</p>\n<p class=\"files\">").arg(escaped(reason));
            } else {
                html += QStringLiteral(", ");
            }
            html += QStringLiteral("<code>%1</code>").arg(escaped(file.name));
        }
        html += QStringLiteral("</p>\n</section>\n");
    }
    html += QStringLiteral("</body></html>\n");
    return html.bytes();
}
