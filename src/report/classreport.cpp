/*
 * Builds the class report as one self-contained HTML page. reportHtml writes a header with the
 * number of records and of left-out files, and a contents list when there is more than one test.
 * Then, for each test, it writes a section with the pupils' table, the marks table, the
 * distribution and pairs charts and the answers grid. The lists of left-out files come last.
 * Everything is appended in order to one Page, which encodes each piece as it is added. Per-test
 * figures come from the summary; the file list is read again only for the names and problems of
 * files without a record.
 */
#include "report/classreport.h"

#include "core/datetimetext.h"
#include "report/htmlpage.h"
#include "report/reportcharts.h"
#include "report/reportgrid.h"
#include "report/reportsummary.h"
#include "report/reportwords.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <array>
#include <iterator>

// Written first, as Latin-1, so every page starts with the same bytes; the HTML document begins
// right after it.
const char reportSignature[] = "<!DOCTYPE html>\n<!-- ziven: class report -->\n";

namespace {

// Embedded in the page so that it needs no other file. The print rules start each test's section
// on a new page and keep figures, rows and charts whole. They also repeat table headers on every
// page and let the answers grid fit the page width instead of scrolling.
const QString style = QStringLiteral(R"(
body { font-family: "Liberation Sans", Arial, sans-serif; margin: 1.5em; color: #111; }
h1 { font-size: 1.6em; } h2 { font-size: 1.3em; margin-top: 2em; border-bottom: 2px solid #2e7d32; }
h3 { font-size: 1.1em; margin-top: 1.5em; }
table { border-collapse: collapse; margin: 0.8em 0; }
th, td { border: 1px solid #999; padding: 0.2em 0.6em; text-align: left; }
th { background: #e8f5e9; }
td.num { text-align: right; }
tr.unfinished td { color: #8a1c1c; font-style: italic; }
figure { margin: 1em 0; } figcaption { font-weight: bold; margin-bottom: 0.3em; }
svg { max-width: 100%; height: auto; display: block; }
svg text { font-family: "Liberation Sans", Arial, sans-serif; font-size: 12px; fill: #111; }
svg .partner { fill: #1b5e20; font-style: italic; }
.note { color: #444; }
.grid-wrap { overflow-x: auto; white-space: nowrap; }
table.grid { display: inline-table; vertical-align: top; margin: 0.8em 0 0.8em 0; }
table.grid th, table.grid td { white-space: nowrap; max-width: 12em; overflow: hidden;
  text-overflow: ellipsis; font-size: 0.9em; padding: 0.15em 0.4em; height: 1.4em; line-height: 1.3; }
table.grid th.name { position: sticky; left: 0; z-index: 1; background: #fff; max-width: 14em; }
table.grid thead th.name { background: #e8f5e9; }
table.grid thead th { vertical-align: bottom; font-weight: normal; }
table.grid .left { display: block; font-weight: bold; overflow: hidden; text-overflow: ellipsis; }
table.grid .partner { display: block; color: #1b5e20; font-style: italic; overflow: hidden;
  text-overflow: ellipsis; }
td.r { background: #e8f5e9; } td.w { background: #fdecea; color: #8a1c1c; }
tr.unfinished th.name { color: #8a1c1c; font-style: italic; }
.ex { display: inline-block; min-width: 1em; border: 1px solid #1565c0; border-radius: 0.55em;
  color: #1565c0; font-weight: bold; font-style: normal; text-align: center; font-size: 0.85em;
  line-height: 1; }
table.marks td, table.marks th { text-align: center; }
@media print {
  body { margin: 0; font-size: 10pt; } nav { display: none; }
  section.test { break-before: page; }
  figure, tr, svg { break-inside: avoid; }
  th { background: none; }
  .grid-wrap { overflow: visible; white-space: normal; }
  table.grid { display: table; width: 100%; table-layout: fixed; break-inside: avoid; }
  table.grid th, table.grid td { font-size: 9pt; max-width: none; }
  table.grid th.name { position: static; width: 22%; }
  table.grid thead th { white-space: normal; overflow-wrap: anywhere; }
  thead { display: table-header-group; }
}
)");

// Marks as shown, each made once: a class has a few hundred at most.
class ShownMarks {
public:
    // The key folds the three kinds of mark into one int. No mark is 0, a mark with hundredths is
    // those hundredths, and a whole-only mark is its whole negated. So 5 without hundredths is -5
    // and cannot meet a mark of 500 hundredths.
    const QString& shown(const std::optional<Mark>& mark) {
        const int key = !mark ? 0 : mark->hundredths ? *mark->hundredths : -mark->whole;
        auto it = m_shown.find(key);
        if (it == m_shown.end())
            it = m_shown.insert(key, mark ? shownMark(*mark) : QStringLiteral("без оценка"));
        return *it;
    }

private:
    // Shown text by the key made in shown(), filled as marks first appear: one entry per distinct
    // mark.
    QHash<int, QString> m_shown;
};

// One row per attempt, in the order of test.attempts. An unfinished attempt gets the unfinished
// row style, and a text and a dash in place of its result and right count. Its number of
// combinations, mark cell, duration, start, computer and taken-back count are still written.
void pupilsTable(Page& html, const TestSummary& test) {
    ShownMarks marks;
    html += QStringLiteral(
        "<table class=\"pupils\"><thead><tr><th>Ученик</th><th>Резултат</th><th>Верни</th>"
        "<th>Оценка</th>"
        "<th>Продължителност</th><th>Дата</th><th>Компютър</th><th>Върнати</th>"
        "</tr></thead><tbody>\n");
    // Piece by piece straight into the page: a folder may hold thousands of
    // attempts of one test.
    for (const AttemptRecord* a : test.attempts) {
        html += a->finished ? u"<tr>" : u"<tr class=\"unfinished\">";
        html += u"<td>";
        html += escaped(a->pupil);
        // Made from its numbers, as the charts are, so that the table and
        // the charts never disagree.
        html += u"</td><td>";
        html += a->finished ? resultText(a->percent) : QStringLiteral("незавършен");
        html += u"</td><td class=\"num\">";
        html += a->finished ? QString::number(a->rightCount) : QStringLiteral("–");
        html += u" от ";
        html += QString::number(a->combinations);
        html += u"</td><td class=\"mark\">";
        // Through the cache, so equal marks share one formatted text instead of each row
        // formatting it again.
        html += marks.shown(a->mark());
        html += u"</td><td class=\"num\">";
        html += durationText(a->durationSeconds());
        html += u"</td><td>";
        html += shownDateTime(a->started);
        html += u"</td><td>";
        html += escaped(a->computer);
        html += u"</td><td class=\"num\">";
        html += QString::number(a->takenBack);
        html += u"</td></tr>\n";
    }
    html += QStringLiteral("</tbody></table>\n");
}

// How many of each mark, their mean and the rule they were given by.
void marksTable(Page& html, const TestSummary& test) {
    // When test.marked() is zero, neither the table nor the note about the rule is written.
    if (test.marked() == 0) return;
    QString table = QStringLiteral("<table class=\"marks\"><thead><tr><th>Оценка</th>");
    // Five headings, for the whole marks 2 to 6; the loop below writes one cell per entry of
    // test.marks, matched to these headings by position.
    for (int whole = 2; whole <= 6; ++whole)
        table += QStringLiteral("<th>%1 %2</th>").arg(whole).arg(markName(whole));
    table += QStringLiteral("<th>Средна</th></tr></thead><tbody><tr><th>Брой</th>");
    for (const int count : test.marks)
        table += QStringLiteral("<td>%1</td>").arg(count);
    table += QStringLiteral("<td>%1</td></tr></tbody></table>\n")
                 .arg(QLocale(QLocale::Bulgarian).toString(test.meanMark, 'f', 2));
    html += table;
    // A test's thresholds may have changed between attempts: each attempt
    // is marked by the rule it was taken under.
    if (test.rules.size() == 1) {
        // With exactly one rule, a single sentence gives its description and how many marks the
        // mean is taken over, and the list below is skipped.
        html += QStringLiteral("<p class=\"note rule\">%1. Средната е на целите оценки "
                               "(%2).</p>\n")
                    .arg(escaped(test.rules.first().description()),
                         counted(test.marked(), "оценка", "оценки"));
        return;
    }
    html += QStringLiteral("<p class=\"note rule\">Всеки опит е оценен по правилото, с което е "
                           "решаван тестът:</p><ul class=\"rules\">");
    for (const MarkRule& rule : test.rules)
        html += QStringLiteral("<li>") + escaped(rule.description()) + QStringLiteral("</li>");
    html += QStringLiteral("</ul>\n");
}

} // namespace

// Summarizes the files, then builds the page from that summary and the same files.
QByteArray reportHtml(const QList<RecordFile>& files, const QDateTime& made) {
    return reportHtml(summarize(files), files, made);
}

// The summary is meant to be that of these `files`. Header counts and test sections use the
// summary, while the lists of left-out files are taken from `files` directly.
QByteArray reportHtml(const ReportSummary& summary, const QList<RecordFile>& files,
                      const QDateTime& made) {
    const QList<TestSummary>& groups = summary.tests;
    // Counted once here; used for the header note and to decide whether the over-budget section is
    // written.
    const qsizetype unreadable = summary.omittedAs(RecordFile::Omission::Unreadable);
    const qsizetype copies = summary.omittedAs(RecordFile::Omission::Copy);
    const qsizetype overBudget = summary.omittedAs(RecordFile::Omission::OverBudget);

    Page html;
    html += QString::fromLatin1(reportSignature);
    html += QStringLiteral("<html lang=\"bg\"><head><meta charset=\"utf-8\">"
                           "<meta name=\"generator\" content=\"ziven\">"
                           "<title>Резултати от тестовете</title><style>") +
            style + QStringLiteral("</style></head><body>\n<h1>Резултати от тестовете</h1>\n");
    html += QStringLiteral("<p class=\"note\">Направен на %1 от %2 в папката")
                .arg(shownDateTime(made), counted(summary.records, "запис", "записа"));
    // Each reason for leaving files out adds a clause only when it applies, in the singular for
    // one file and with the number otherwise; the closing full stop comes after all of them.
    if (unreadable > 0)
        html += (unreadable == 1
                     ? QStringLiteral("; 1 не може да се прочете (вижте края)")
                     : QStringLiteral("; %1 не могат да се прочетат (вижте края)").arg(unreadable));
    if (copies > 0)
        html += (copies == 1 ? QStringLiteral("; 1 е копие и не се брои")
                             : QStringLiteral("; %1 са копия и не се броят").arg(copies));
    if (overBudget > 0)
        html += (overBudget == 1
                     ? QStringLiteral("; 1 не е включен, защото отчетът стигна границата си")
                     : QStringLiteral("; %1 не са включени, защото отчетът стигна границата си")
                           .arg(overBudget));
    html += QStringLiteral(".</p>\n");
    // A contents list only with at least two tests. Links and section ids both use the first 16
    // characters of the test's hash, so each link lands on its section.
    if (groups.size() > 1) {
        html += QStringLiteral("<nav><ul>");
        for (const TestSummary& group : groups)
            html += QStringLiteral("<li><a href=\"#t-%1\">%2</a> (%3)</li>")
                        .arg(escaped(group.hash.left(16)), escaped(group.title),
                             counted(group.attempts.size(), "опит", "опита"));
        html += QStringLiteral("</ul></nav>\n");
    }
    for (const TestSummary& group : groups) {
        // A test without a title still gets a heading, from a fixed text.
        html += QStringLiteral("<section class=\"test\" id=\"t-%1\"><h2>%2</h2>\n")
                    .arg(escaped(group.hash.left(16)),
                         escaped(group.title.isEmpty() ? QStringLiteral("Тест без заглавие")
                                                       : group.title));
        html += QStringLiteral("<p class=\"note\">%1, %2")
                    .arg(counted(group.attempts.size(), "опит", "опита"),
                         counted(group.finished, "завършен", "завършени"));
        // The average appears only when some attempt finished, with one decimal in Bulgarian
        // format: 87.46 becomes 87,5.
        if (group.finished > 0)
            html += QStringLiteral(", среден резултат %1%")
                        .arg(QLocale(QLocale::Bulgarian).toString(group.averagePercent, 'f', 1));
        html += QStringLiteral(".</p>\n");
        // Per test, in this order: pupils' table, marks table, the two charts with their captions,
        // then the answers grid, each writing into the same page.
        pupilsTable(html, group);
        marksTable(html, group);
        html += QStringLiteral("<figure><figcaption>Разпределение на резултатите (брой "
                               "ученици)</figcaption>");
        distributionChart(html, group);
        html += QStringLiteral("</figure>\n");
        html += QStringLiteral("<figure><figcaption>Двойките и верните им партньори: колко "
                               "ученици са ги свързали вярно</figcaption>");
        pairsChart(html, group);
        html += QStringLiteral("</figure>\n<h3>Отговорите на всеки ученик</h3>\n");
        answersGrid(html, group);
        html += QStringLiteral("</section>\n");
    }
    // Only when no test was found; the lists of left-out files below may still follow it.
    if (groups.isEmpty())
        html += QStringLiteral("<p>В папката още няма записи на резултати.</p>\n");
    // The files left out for one reason, each with what it has to say.
    const auto listed = [&](RecordFile::Omission omission, const QString& opening) {
        // Nothing, not even the heading, when no file was left out for this reason.
        if (summary.omittedAs(omission) == 0) return;
        html += opening;
        for (const RecordFile& file : files) {
            // A file with a record is skipped even though its omission keeps the default,
            // Unreadable; only files without a record belong in these lists.
            if (file.record || file.omission != omission) continue;
            html += QStringLiteral("<li><code>%1</code>: %2</li>\n")
                        .arg(escaped(file.name), escaped(file.problem));
        }
        html += QStringLiteral("</ul></section>\n");
    };
    // Unreadable files first, then copies, each in the order of `files`; the over-budget files
    // follow in their own form.
    listed(RecordFile::Omission::Unreadable,
           QStringLiteral("<section class=\"unreadable\"><h2>Записи, които не могат да се "
                          "прочетат</h2><ul>\n"));
    listed(RecordFile::Omission::Copy,
           QStringLiteral("<section class=\"copies\"><h2>Копия на записи, които не се "
                          "броят</h2><ul>\n"));
    // Written only when the summary counts such files.
    if (overBudget > 0) {
        // One reason for them all, and their names.
        html += QStringLiteral("<section class=\"over-budget\"><h2>Записи, които не са "
                               "включени</h2>\n");
        QString reason;
        for (const RecordFile& file : files) {
            if (file.record || file.omission != RecordFile::Omission::OverBudget) continue;
            // Files in a row with the same problem share one paragraph of names joined by commas;
            // a new problem closes the open paragraph and starts another. Problems A, A, B give A
            // with the first two names, then B with the third.
            if (file.problem != reason) {
                if (!reason.isEmpty()) html += QStringLiteral("</p>\n");
                reason = file.problem;
                html += QStringLiteral("<p>%1</p>\n<p class=\"files\">").arg(escaped(reason));
            } else {
                html += QStringLiteral(", ");
            }
            html += QStringLiteral("<code>%1</code>").arg(escaped(file.name));
        }
        // Closes the last paragraph of names and the section.
        html += QStringLiteral("</p>\n</section>\n");
    }
    html += QStringLiteral("</body></html>\n");
    // The whole page as UTF-8 bytes, signature first.
    return html.bytes();
}
