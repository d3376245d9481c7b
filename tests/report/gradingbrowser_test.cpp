// The report a teacher grades from, as a real browser shows and prints it:
// each pupil's answer to each pair, the partners, the marks by either rule,
// the counts in their Bulgarian forms, and every pupil's name on each
// printed page of the grid.
#include "fixtures/records.h"
#include "report/reportfolder.h"
#include "results/resultsfolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

constexpr int pupils = 30;
constexpr int pairs = 14;

QString pupilName(int n) {
    return QStringLiteral("Ученик %1").arg(n, 2, 10, QLatin1Char('0'));
}

// Pupil n gets the first n % (pairs + 1) pairs right, leaves out pair 5
// when n is odd and asks for an explanation of pair 2.
AttemptRecord attemptOf(int n) {
    AttemptRecord record =
        fixtures::withPairs(fixtures::makeRecord(pupilName(n), pairs, n % (pairs + 1)));
    if (n % 2 == 1) {
        const bool wasRight = record.answers[4].right;
        record.answers.removeAt(4);
        record.rightCount -= wasRight ? 1 : 0;
        record.percent = qRound(record.rightCount * 100.0 / pairs);
        record.result = resultText(record.percent);
    }
    record.explanations = {{QStringLiteral("sententia 2"), record.started}};
    return record;
}

// What the grid's cell of pupil n and pair k (from 1) holds.
QString expectedCell(const AttemptRecord& record, int k) {
    const QString left = QStringLiteral("sententia %1").arg(k);
    QString cell;
    for (const AnswerRecord& answer : record.answers)
        if (answer.left == left)
            cell = (answer.right ? QStringLiteral("✓ ") : QStringLiteral("✗ ")) + answer.chosen;
    if (k == 2) cell += QStringLiteral(" ?");
    return cell.trimmed();
}

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList browserOptions(const QTemporaryDir& dir) {
    return {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
            QStringLiteral("--disable-gpu"),
            QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile"))};
}

// Markup taken out of a cell: its text as a reader sees it.
QString plain(QString html) {
    html.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    return html.replace(QStringLiteral("&amp;"), QStringLiteral("&")).simplified();
}

TEST(GradingInABrowser, EveryAnswerMarkAndCountReadsAndTheGridPrintsWithEveryName) {
    const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (browser.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "chromium or pdftotext is not installed (scripts/deps installs them)";

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("клас"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const ResultsFolder results(folder, dir.filePath(QStringLiteral("local")));
    QList<AttemptRecord> records;
    for (int n = 0; n < pupils; ++n) {
        records.append(attemptOf(n));
        results.save(records.last());
    }
    // Another test, marked by its own thresholds; and a third left unfinished.
    for (const auto& [name, right] : {std::pair{"Ана", 3}, std::pair{"Боби", 4}}) {
        AttemptRecord capitals = fixtures::makeRecord(QString::fromUtf8(name), 4, right);
        capitals.testTitle = QStringLiteral("Столици");
        capitals.testHash = QStringLiteral("ab12");
        capitals.markRule = *MarkRule::withThresholds({50, 63, 75, 88});
        results.save(capitals);
    }
    AttemptRecord rivers =
        fixtures::leftUnfinished(fixtures::makeRecord(QStringLiteral("Ана"), 3, 0));
    rivers.testTitle = QStringLiteral("Реки");
    rivers.testHash = QStringLiteral("cd34");
    results.save(rivers);
    ASSERT_TRUE(writeReport(folder).has_value());
    const QString page = QUrl::fromLocalFile(folder + QStringLiteral("/report.html")).toString();

    const QString dom = run(browser, browserOptions(dir) << QStringLiteral("--dump-dom") << page);
    ASSERT_FALSE(dom.isEmpty());
    // Each pupil's row of the grid, table after table, as the browser read it.
    const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"));
    for (int n = 0; n < pupils; ++n) {
        SCOPED_TRACE(n);
        QStringList cells;
        const QString head = QStringLiteral("scope=\"row\">%1</th>").arg(pupilName(n));
        for (qsizetype at = dom.indexOf(head); at >= 0; at = dom.indexOf(head, at + 1)) {
            const QString row = dom.mid(at, dom.indexOf(QStringLiteral("</tr>"), at) - at);
            for (const QRegularExpressionMatch& m : cell.globalMatch(row))
                cells << plain(m.captured(1));
        }
        ASSERT_EQ(cells.size(), pairs);
        for (int k = 1; k <= pairs; ++k)
            EXPECT_EQ(cells[k - 1], expectedCell(records[n], k)) << "pair " << k;
    }
    const QString text = plain(dom);
    for (const char* words : {
             "1. sententia 1 значение 1", // a column: the pair and its partner
             "sententia 5 — значение 5",  // a row of the pairs chart
             "невъведена от 15",          // pair 5, left out by the odd pupils
             "Ученик 14 Верни: 100% 14 от 14 6,00 (6 Отличен)", // the linear rule
             "Ученик 01 Верни: 7% 1 от 14 2,29 (2 Слаб)",
             "Ана Верни: 75% 3 от 4 5 Много добър", // the test's own thresholds
             "Оценка по прагове: Среден (3) от 50%",
             "30 опита, 30 завършени",
             "2 опита, 2 завършени",
             "1 опит, 0 завършени",
             "Няма завършен опит: единственият опит е незавършен",
             "от 33 записа в папката",
         }) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
    }

    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    run(browser, browserOptions(dir) << QStringLiteral("--no-pdf-header-footer")
                                     << QStringLiteral("--print-to-pdf=") + pdf << page);
    ASSERT_TRUE(QFile::exists(pdf));
    const QStringList pages = run(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                                  .split(u'\f', Qt::SkipEmptyParts);
    // The grid's pages of the first test: those with a numbered column and
    // any of its pupils. Every one of them holds every pupil.
    const QRegularExpression column(QStringLiteral("\\b\\d+\\. sententia \\d+"));
    const QRegularExpression anyPupil(QStringLiteral("Ученик \\d\\d"));
    int gridPages = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (!pages[p].contains(column) || !pages[p].contains(anyPupil)) continue;
        ++gridPages;
        for (int n = 0; n < pupils; ++n)
            EXPECT_TRUE(pages[p].contains(pupilName(n)))
                << pupilName(n).toStdString() << " is not on page " << p + 1;
    }
    EXPECT_GE(gridPages, (pairs + 5) / 6);

    const QString shot = QStringLiteral(ZIVEN_SCREENSHOT_DIR) + QStringLiteral("/grading.png");
    QDir().mkpath(QStringLiteral(ZIVEN_SCREENSHOT_DIR));
    run(browser, browserOptions(dir) << QStringLiteral("--screenshot=") + shot
                                     << QStringLiteral("--window-size=1200,3000")
                                     << QStringLiteral("--hide-scrollbars") << page);
    EXPECT_TRUE(QFile::exists(shot));
}

} // namespace
