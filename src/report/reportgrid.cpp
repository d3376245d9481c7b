/*
 * Builds the answers grid's HTML in three steps. When a test has more attempts than the cell
 * budget allows, shownAttempts keeps the latest by start, still in the table's order. Each kept
 * attempt becomes a GridRow, its answers and explanation requests indexed by left phrase. The
 * columns are then cut into tables of gridPairsPerTable pairs. Each row's name cell is built once
 * and repeated at the start of that row in every table, and appendCell fills one cell per row and
 * column. The rows point into the test's attempt records, so these must outlive the call.
 */
#include "report/reportgrid.h"

#include "report/reportwords.h"
#include "report/textmap.h"

#include <algorithm>
#include <vector>

namespace {

// What a row shows of its attempt, looked up by left phrase.
struct GridRow {
    const AttemptRecord* attempt = nullptr;
    // Keyed by left phrase; the pointers go into the attempt's own answers list.
    TextMap<const AnswerRecord*> answers;
    // Used as a set: only whether a left phrase is present matters, and the value is always true.
    TextMap<bool> explained;
};

// The attempts the grid has room for, in the table's order: all, or the
// latest `room` by start.
QList<const AttemptRecord*> shownAttempts(const QList<const AttemptRecord*>& attempts,
                                          qsizetype room) {
    // Everything fits, so nothing is dropped and the list comes back as given.
    if (attempts.size() <= room) return attempts;
    std::vector<qsizetype> byStart(static_cast<std::size_t>(attempts.size()));
    for (qsizetype i = 0; i < attempts.size(); ++i)
        byStart[static_cast<std::size_t>(i)] = i;
    // Indices with the latest start first; the sort is stable, so of equal starts the one earlier
    // in the table is kept first.
    std::stable_sort(byStart.begin(), byStart.end(), [&](qsizetype a, qsizetype b) {
        return attempts[a]->started > attempts[b]->started;
    });
    // Marks the first `room` indices of that order, then copies them out in the table's order.
    // With starts 3, 1, 2 and room 2, byStart is 0, 2, 1, so attempts 0 and 2 are shown, in that
    // order.
    std::vector<bool> kept(byStart.size(), false);
    for (qsizetype i = 0; i < room; ++i)
        kept[static_cast<std::size_t>(byStart[static_cast<std::size_t>(i)])] = true;
    QList<const AttemptRecord*> shown;
    shown.reserve(room);
    for (qsizetype i = 0; i < attempts.size(); ++i)
        if (kept[static_cast<std::size_t>(i)]) shown.append(attempts[i]);
    return shown;
}

void appendCell(QString& html, const GridRow& row, const QString& left) {
    const auto found = row.answers.find(left);
    const AnswerRecord* answer = found != row.answers.end() ? found->second : nullptr;
    const bool asked = row.explained.contains(left);
    // A cell is empty only when the pair was neither answered nor explained. An explanation
    // without an answer gives a cell holding only the mark.
    if (!answer && !asked) {
        html += QLatin1String("<td></td>");
        return;
    }
    if (!answer)
        html += QLatin1String("<td>");
    else if (answer->right)
        html += QStringLiteral("<td class=\"r\">✓ ") + escaped(shortened(answer->chosen, 60));
    else
        html += QStringLiteral("<td class=\"w\">✗ ") + escaped(shortened(answer->chosen, 60));
    if (asked) html += QStringLiteral(" <span class=\"ex\" title=\"Поискано „Обясни“\">?</span>");
    html += QLatin1String("</td>");
}

} // namespace

void answersGrid(Page& page, const TestSummary& test) {
    const QList<PairRecord>& columns = test.columns;
    if (columns.isEmpty()) {
        page += QStringLiteral("<p class=\"note empty\">Няма въведени отговори.</p>\n");
        return;
    }
    // Rows that keep the grid within maxGridCells, at least 1 and at most maxGridRows. For
    // example, 300 columns give 133 rows, 100 columns give 400, clamped to 200, and more columns
    // than maxGridCells give 0, raised to 1.
    const qsizetype room = std::clamp<qsizetype>(maxGridCells / columns.size(), 1, maxGridRows);
    const QList<const AttemptRecord*> shown = shownAttempts(test.attempts, room);
    page += QStringLiteral("<p class=\"note legend\">✓ вярно, ✗ грешно, празно: двойката не е "
                           "въведена; <span class=\"ex\">?</span> ученикът е поискал „Обясни“ "
                           "за фразата.");
    // Shown only when attempts were dropped.
    if (shown.size() < test.attempts.size())
        page += QStringLiteral(" Показани са последните %1 от %2 (по начало); всички отговори "
                               "са в answers.csv и на страниците на учениците.")
                    .arg(shown.size())
                    .arg(counted(test.attempts.size(), "опит", "опита"));
    page += QStringLiteral("</p>\n");

    std::vector<GridRow> rows(static_cast<std::size_t>(shown.size()));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        GridRow& row = rows[static_cast<std::size_t>(i)];
        row.attempt = shown[i];
        row.answers.reserve(shown[i]->answers.size());
        // Of two answers to one phrase the last is shown.
        for (const AnswerRecord& answer : shown[i]->answers)
            row.answers[answer.left] = &answer;
        // emplace leaves an existing key alone, so a phrase explained twice is marked once.
        for (const ExplanationRecord& explanation : shown[i]->explanations)
            row.explained.emplace(explanation.left, true);
    }
    // The names as every table repeats them.
    std::vector<QString> names(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const AttemptRecord& a = *rows[i].attempt;
        names[i] = (a.finished ? QStringLiteral("<tr><th class=\"name\" scope=\"row\">")
                               : QStringLiteral("<tr class=\"unfinished\"><th class=\"name\" "
                                                "scope=\"row\">")) +
                   escaped(a.pupil) +
                   (a.finished ? QString() : QStringLiteral(" <small>(незавършен)</small>")) +
                   QStringLiteral("</th>");
    }

    page += QStringLiteral("<div class=\"grid-wrap\">");
    // Fourteen columns make tables of columns 1–6, 7–12 and 13–14. The header number c + 1 runs on
    // across tables rather than restarting.
    for (qsizetype from = 0; from < columns.size(); from += gridPairsPerTable) {
        const qsizetype to = std::min<qsizetype>(from + gridPairsPerTable, columns.size());
        QString html = QStringLiteral("<table class=\"grid\"><thead><tr><th class=\"name\">Ученик"
                                      "</th>");
        for (qsizetype c = from; c < to; ++c) {
            const PairRecord& pair = columns[c];
            // The title attribute carries the full texts, while the visible spans carry versions
            // cut to 60 characters. An empty partner shows as "(без двойка)".
            html += QStringLiteral("<th scope=\"col\" title=\"%1 — %2\"><span class=\"left\">%3. "
                                   "%4</span><span class=\"partner\">%5</span></th>")
                        .arg(escaped(pair.left), escaped(pair.belongs), QString::number(c + 1),
                             escaped(shortened(pair.left, 60)),
                             pair.belongs.isEmpty() ? QStringLiteral("(без двойка)")
                                                    : escaped(shortened(pair.belongs, 60)));
        }
        html += QStringLiteral("</tr></thead><tbody>\n");
        page += html;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The buffer restarts from the row's cached name cell for each table.
            html = names[i];
            for (qsizetype c = from; c < to; ++c)
                appendCell(html, rows[i], columns[c].left);
            html += QStringLiteral("</tr>\n");
            page += html;
        }
        page += QStringLiteral("</tbody></table>");
    }
    page += QStringLiteral("</div>\n");
}
