/*
 * Builds the printable page of one pupil, and its file name. pupilPageHtml orders the pupil's
 * attempts by start time and writes one section per attempt through attemptSection. Each section
 * shows the result and mark, the marking rule for a finished attempt, and a table. rowsOf builds
 * that table's rows by merging the test's pairs with the pupil's answers, matched by left phrase.
 * pupilPageName turns the pupil's name into a file name of letters, digits and single hyphens.
 */
#include "report/pupilpage.h"

#include "core/datetimetext.h"
#include "report/htmlpage.h"
#include "report/reportwords.h"

#include <QSet>

#include <algorithm>

// Written first as Latin-1, before the HTML itself.
const char pupilPageSignature[] = "<!DOCTYPE html>\n<!-- ziven: pupil page -->\n";

namespace {

// Embedded so the page opens on its own. When printed, every attempt after the first starts on a
// new page, and table rows are not split.
const QString style = QStringLiteral(R"(
body { font-family: "Liberation Sans", Arial, sans-serif; margin: 1.5em; color: #111; }
h1 { font-size: 1.5em; } h2 { font-size: 1.2em; margin-top: 1.5em; border-bottom: 2px solid #2e7d32; }
table { border-collapse: collapse; margin: 0.6em 0; width: 100%; }
th, td { border: 1px solid #999; padding: 0.2em 0.5em; text-align: left; vertical-align: top; }
th { background: #e8f5e9; }
td.num { text-align: right; width: 2.5em; }
td.r { background: #e8f5e9; } td.w { background: #fdecea; color: #8a1c1c; }
.note { color: #444; }
@media print {
  body { margin: 0; font-size: 10pt; }
  section.attempt + section.attempt { break-before: page; }
  tr { break-inside: avoid; }
  thead { display: table-header-group; }
  th { background: none; }
}
)");

// One table row: the left phrase, its right partner, and the pupil's answer to it. The answer
// points into the attempt's answers and is null when the pair was not answered.
struct Row {
    QString left;
    QString belongs;
    const AnswerRecord* answer = nullptr;
};

// Every pair of the test when the record lists them, in the test's order,
// then what only the answers name; else the answers as they were entered.
QList<Row> rowsOf(const AttemptRecord& attempt) {
    QList<Row> rows;
    QSet<QString> listed;
    for (const PairRecord& pair : attempt.pairs) {
        // A left phrase listed twice among the pairs keeps its first partner and place.
        if (listed.contains(pair.left)) continue;
        listed.insert(pair.left);
        rows.append({pair.left, pair.belongs, nullptr});
    }
    for (const AnswerRecord& answer : attempt.answers) {
        // Answers are matched to rows by left phrase text. When two answers share a left phrase,
        // the later one replaces the earlier on the row. An answer to a phrase not among the pairs
        // gets its own row at the end, with the partner it records.
        const auto found = std::find_if(rows.begin(), rows.end(),
                                        [&](const Row& row) { return row.left == answer.left; });
        if (found != rows.end())
            found->answer = &answer;
        else
            rows.append({answer.left, answer.belongs, &answer});
    }
    return rows;
}

void attemptSection(Page& html, const AttemptRecord& a) {
    html += QStringLiteral("<section class=\"attempt\"><h2>%1</h2>\n")
                .arg(escaped(a.testTitle.isEmpty() ? QStringLiteral("Тест без заглавие")
                                                   : a.testTitle));
    const std::optional<Mark> mark = a.mark();
    html += QStringLiteral("<p>%1, продължителност %2. ")
                .arg(shownDateTime(a.started), durationText(a.durationSeconds()));
    // A finished attempt shows its result, right count out of combinations and mark, or a no-mark
    // word when mark() gives none. An unfinished one says it has neither result nor mark.
    if (a.finished)
        html += QStringLiteral("<b>%1</b> (%2 от %3 верни). Оценка: <b>%4</b>.</p>\n")
                    .arg(resultText(a.percent))
                    .arg(a.rightCount)
                    .arg(a.combinations)
                    .arg(mark ? shownMark(*mark) : QStringLiteral("няма"));
    else
        html += QStringLiteral("<b>Незавършен</b>: тестът не е оценен, затова няма резултат и "
                               "оценка.</p>\n");
    if (a.finished)
        html +=
            QStringLiteral("<p class=\"note\">%1.</p>\n").arg(escaped(a.markRule.description()));
    // Left phrases for which an explanation was asked. A row is flagged when its left phrase is
    // among them, whatever the answer was.
    QSet<QString> explained;
    for (const ExplanationRecord& e : a.explanations)
        explained.insert(e.left);
    html += QStringLiteral("<table><thead><tr><th>№</th><th>Лява фраза</th><th>Твоят отговор</th>"
                           "<th>Вярната двойка</th><th>Обяснение</th></tr></thead><tbody>\n");
    const QList<Row> rows = rowsOf(a);
    // Rows are numbered from 1, in the order rowsOf gives.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        QString cells = QStringLiteral("<tr><td class=\"num\">%1</td><td>%2</td>")
                            .arg(i + 1)
                            .arg(escaped(row.left));
        if (!row.answer)
            cells += QStringLiteral("<td>не е въведена</td>");
        else
            cells += QStringLiteral("<td class=\"%1\">%2 %3</td>")
                         .arg(row.answer->right ? QStringLiteral("r") : QStringLiteral("w"),
                              row.answer->right ? QStringLiteral("✓") : QStringLiteral("✗"),
                              escaped(row.answer->chosen));
        cells +=
            QStringLiteral("<td>%1</td><td>%2</td></tr>\n")
                .arg(row.belongs.isEmpty() ? QStringLiteral("(без двойка)") : escaped(row.belongs),
                     explained.contains(row.left) ? QStringLiteral("поискано „Обясни“")
                                                  : QString());
        html += cells;
    }
    html += QStringLiteral("</tbody></table>\n");
    // Shown only when at least one answer was taken back.
    if (a.takenBack > 0)
        html += QStringLiteral("<p class=\"note\">Върнати отговори: %1.</p>\n").arg(a.takenBack);
    html += QStringLiteral("</section>\n");
}

} // namespace

// `attempts` is taken by value so that sorting leaves the caller's list as it is.
QByteArray pupilPageHtml(const QString& pupil, QList<const AttemptRecord*> attempts,
                         const QDateTime& made) {
    // Stable, so attempts with the same start time keep the order they were given in.
    std::stable_sort(
        attempts.begin(), attempts.end(),
        [](const AttemptRecord* a, const AttemptRecord* b) { return a->started < b->started; });
    Page html;
    html += QString::fromLatin1(pupilPageSignature);
    html += QStringLiteral("<html lang=\"bg\"><head><meta charset=\"utf-8\">"
                           "<meta name=\"generator\" content=\"ziven\"><title>%1 — резултати"
                           "</title><style>")
                .arg(escaped(pupil)) +
            style + QStringLiteral("</style></head><body>\n<h1>%1</h1>\n").arg(escaped(pupil));
    html += QStringLiteral("<p class=\"note\">Направено на %1; %2.</p>\n")
                .arg(shownDateTime(made), counted(attempts.size(), "опит", "опита"));
    for (const AttemptRecord* attempt : attempts)
        attemptSection(html, *attempt);
    html += QStringLiteral("</body></html>\n");
    return html.bytes();
}

// A character other than a letter or digit becomes a hyphen only after some letter and only if the
// name does not already end in one. So runs collapse and leading ones vanish: " O'Brien, Ann "
// gives O-Brien-Ann. A name with no letter or digit gives "pupil-.html".
QString pupilPageName(const QString& pupil) {
    QString name;
    for (const QChar c : pupil) {
        if (c.isLetterOrNumber())
            name += c;
        else if (!name.isEmpty() && !name.endsWith(u'-'))
            name += u'-';
    }
    // Drops the hyphen left by trailing spaces or punctuation.
    while (name.endsWith(u'-'))
        name.chop(1);
    return QStringLiteral("pupil-") + name + QStringLiteral(".html");
}
