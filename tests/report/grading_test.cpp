// What a teacher grades from: the record keeps every pair of the test and
// the rule its marks are given by, and reads back the same.
#include "fixtures/files.h"
#include "fixtures/records.h"
#include "report/classreport.h"
#include "report/pupilpage.h"
#include "report/reportfolder.h"
#include "report/reportgrid.h"
#include "report/reportsummary.h"
#include "report/reportwords.h"
#include "results/recordjson.h"
#include "results/resultsfolder.h"

#include <QFile>
#include <QTemporaryDir>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const MarkRule thresholds = *MarkRule::withThresholds({50, 62.5, 75, 88});

TEST(RecordPairsAndMarks, ReadBackTheSameAndAreLeftOutWhenThereIsNothingToSay) {
    // makeRecord takes a pupil, a pair count and how many of them are right, so this is 4 pairs
    // with 3 right; withPairs adds the test's own pairs, which the record then keeps beside the
    // answers.
    AttemptRecord record = fixtures::withPairs(fixtures::makeRecord(QStringLiteral("Ана"), 4, 3));
    record.markRule = thresholds;
    record.answers.removeLast(); // a pair not entered is still among the pairs
    record.combinations = 4;
    const QByteArray json = recordJson(record);
    const RecordReading reading = readRecord(json);
    ASSERT_TRUE(reading) << reading.error().text().toStdString();
    // Equality over the whole record: every field written is read back unchanged, the pairs and
    // the rule included.
    EXPECT_EQ(*reading, record);
    EXPECT_EQ(reading->pairs.size(), 4);
    EXPECT_EQ(reading->mark(), (Mark{std::nullopt, 5}));
    // The rule is written as an object keyed by the mark, its value the lowest percent for that
    // mark.
    const QJsonObject marks = QJsonDocument::fromJson(json).object()["marks"].toObject();
    EXPECT_EQ(marks["4"].toDouble(), 62.5);

    // As programs that kept neither wrote it: no pairs, the linear rule.
    const QByteArray plain = recordJson(fixtures::makeRecord(QStringLiteral("Ана"), 4, 3));
    // A record without pairs and with the default rule leaves both fields out, so it reads as
    // before they existed.
    EXPECT_FALSE(plain.contains("\"pairs\""));
    EXPECT_FALSE(plain.contains("\"marks\""));
    const RecordReading old = readRecord(plain);
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->pairs.isEmpty());
    EXPECT_TRUE(old->markRule.isLinear());
    // Linear: 2 + 4 × 3/4 = 5.00, kept in hundredths as 500, with the whole mark 5.
    EXPECT_EQ(old->mark(), (Mark{500, 5}));
    // An unfinished attempt has no mark at all, whatever its rule; mark() then tests false.
    EXPECT_FALSE(fixtures::leftUnfinished(*old).mark());
}

// The record of `pairs` and `marks` on an attempt of 2 pairs, 1 right.
QByteArray withFields(const QJsonValue& pairs, const QJsonValue& marks) {
    // Starts from a record the writer itself made, so any refusal below comes only from the two
    // fields set here.
    QJsonObject root =
        QJsonDocument::fromJson(
            recordJson(fixtures::withPairs(fixtures::makeRecord(QStringLiteral("Иван"), 2, 1))))
            .object();
    // An undefined value leaves its field out; any other value puts it in or replaces what the
    // writer put there.
    for (const auto& [key, value] : {std::pair{"pairs", pairs}, std::pair{"marks", marks}}) {
        if (value.isUndefined())
            root.remove(QLatin1String(key));
        else
            root.insert(QLatin1String(key), value);
    }
    return QJsonDocument(root).toJson();
}

// One entry of "pairs": the left phrase and the meaning it belongs to.
QJsonObject pair(const QString& left, const QString& belongs) {
    return {{QStringLiteral("left"), left}, {QStringLiteral("belongs"), belongs}};
}

TEST(RecordPairsAndMarks, WhatTheProgramCouldNotHaveWrittenIsRefused) {
    const QJsonObject first = pair(QStringLiteral("sententia 1"), QStringLiteral("значение 1"));
    const QJsonObject second = pair(QStringLiteral("sententia 2"), QStringLiteral("значение 2"));
    const QJsonObject good{{"3", 50}, {"4", 63}, {"5", 75}, {"6", 88}};
    // Each case names what is wrong and a piece of the message expected for it. These are the
    // cases where the record holds what the writer never makes.
    const struct {
        const char* name;
        QJsonValue pairs;
        QJsonValue marks;
        const char* says; // nullptr: read
    } cases[] = {
        {"both well formed", QJsonArray{first, second}, good, nullptr},
        {"neither", QJsonValue::Undefined, QJsonValue::Undefined, nullptr},
        {"pairs not a list", first, QJsonValue::Undefined, "полето „pairs“ трябва да е списък"},
        {"a pair not an object", QJsonArray{first, 2}, QJsonValue::Undefined,
         "двойка 2 в „pairs“ не е обект"},
        {"a pair without its partner", QJsonArray{first, QJsonObject{{"left", "sententia 2"}}},
         QJsonValue::Undefined, "липсва полето „pairs[1].belongs“"},
        {"a phrase too long", QJsonArray{first, pair(QString(maxPhrase + 1, u'x'), {})},
         QJsonValue::Undefined, "„pairs[1].left“ е дълго 1001 знака"},
        {"fewer pairs than combinations", QJsonArray{first}, QJsonValue::Undefined,
         "„pairs“ има 1 двойки, а верните комбинации са 2"},
        {"an answer outside the pairs",
         QJsonArray{first, pair(QStringLiteral("sententia 2"), QStringLiteral("друго"))},
         QJsonValue::Undefined, "отговор 2 в „answers“ свързва фрази, които не са двойка"},
        {"marks not an object", QJsonValue::Undefined, QJsonArray{50, 63, 75, 88},
         "полето „marks“ трябва да е обект"},
        {"a mark missing", QJsonValue::Undefined, QJsonObject{{"3", 50}, {"4", 63}, {"5", 75}},
         "„marks“ трябва да дава най-ниския процент за всяка от оценките 3, 4, 5 и 6"},
        {"a mark as text", QJsonValue::Undefined,
         QJsonObject{{"3", 50}, {"4", "63"}, {"5", 75}, {"6", 88}}, "„marks“ трябва да дава"},
        {"marks falling", QJsonValue::Undefined,
         QJsonObject{{"3", 50}, {"4", 40}, {"5", 75}, {"6", 88}}, "растящи от 0 до 100"},
        {"past a hundred", QJsonValue::Undefined,
         QJsonObject{{"3", 50}, {"4", 63}, {"5", 75}, {"6", 101}}, "растящи от 0 до 100"},
        {"a key too many", QJsonValue::Undefined,
         QJsonObject{{"2", 0}, {"3", 50}, {"4", 63}, {"5", 75}, {"6", 88}},
         "„marks“ трябва да дава"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordReading reading = readRecord(withFields(c.pairs, c.marks));
        if (c.says == nullptr) {
            EXPECT_TRUE(reading) << reading.error().text().toStdString();
            continue;
        }
        ASSERT_FALSE(reading);
        // The check only looks for the expected text inside the message, so the shorter pieces,
        // such as the one for marks given as text, match the full message.
        EXPECT_TRUE(reading.error().text().contains(QString::fromUtf8(c.says)))
            << reading.error().text().toStdString();
    }
}

// Files are named "0.json", "1.json" and so on by their place, with no problem text.
QList<RecordFile> filesOf(const QList<AttemptRecord>& records) {
    QList<RecordFile> files;
    for (const AttemptRecord& record : records)
        files.append({QStringLiteral("%1.json").arg(files.size()), record, {}});
    return files;
}

// The page is made for the current time, so checks look only at parts that do not hold the date of
// the report.
QString pageOf(const QList<RecordFile>& files) {
    return QString::fromUtf8(reportHtml(files, QDateTime::currentDateTime()));
}

// Each attempt is marked by the rule its record keeps; an unfinished one
// gets none. The page, the summary and results.csv agree.
TEST(GradingReport, MarksByEachAttemptsOwnRuleBesideEachResultAndSummedUp) {
    // Linear, 2 of 4 would give 4,00. By these thresholds, 50% just reaches the lowest one and
    // gives 3.
    AttemptRecord byThresholds = fixtures::makeRecord(QStringLiteral("Дора"), 4, 2);
    byThresholds.markRule = thresholds;
    const QList<RecordFile> files = filesOf({
        fixtures::makeRecord(QStringLiteral("Ана"), 4, 4),   // 6,00
        fixtures::makeRecord(QStringLiteral("Борис"), 4, 2), // 4,00
        fixtures::makeRecord(QStringLiteral("Вера"), 4, 1),  // 3,00
        byThresholds,                                        // 50%: 3
        fixtures::leftUnfinished(fixtures::makeRecord(QStringLiteral("Гошо"), 4, 0)),
    });
    const ReportSummary summary = summarize(files);
    ASSERT_EQ(summary.tests.size(), 1);
    const TestSummary& test = summary.tests[0];
    // Counts of marks 2 to 6. Вера and Дора give mark 3 (2), Борис gives mark 4 (1) and Ана gives
    // mark 6 (1). Гошо is unfinished and is not counted.
    EXPECT_EQ(test.marks, (std::array<int, 5>{0, 2, 1, 0, 1}));
    // The mean is of whole marks: (6 + 4 + 3 + 3) / 4 = 4.0, and Гошо is left out.
    EXPECT_DOUBLE_EQ(test.meanMark, 4.0);
    // Each rule in use is listed once: the default-constructed linear one, then the thresholds.
    EXPECT_EQ(test.rules, (QList<MarkRule>{MarkRule(), thresholds}));

    const QString page = pageOf(files);
    for (const char* cell :
         {"<td>Ана</td><td>Верни: 100%</td><td class=\"num\">4 от 4</td><td class=\"mark\">"
          "6,00 (6 Отличен)</td>",
          "<td class=\"mark\">3 Среден</td>",
          "<td>незавършен</td><td class=\"num\">– от "
          "4</td><td class=\"mark\">без оценка</td>",
          "<th>Брой</th><td>0</td><td>2</td><td>1</td><td>0</td><td>1</td><td>4,00</td>",
          "Оценка = 2 + 4 × верни", "Оценка по прагове: Среден (3) от 50%"}) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(cell))) << cell;
    }
    // The tables use CRLF line ends; rows[0] is the header and rows[1] to rows[5] follow the files
    // in order.
    const QStringList rows = QString::fromUtf8(resultsCsv(files)).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(rows[0].contains(QStringLiteral(";Обяснения;Оценка;Оценка (цяла);")));
    // Ана has an exact mark "6,00", quoted because of its comma, and the whole mark 6.
    EXPECT_TRUE(rows[1].contains(QStringLiteral(";sententia 3;\"6,00\";6;5f1d")));
    // By thresholds there is no exact mark, so that cell is empty and only the whole mark 3 is
    // shown.
    EXPECT_TRUE(rows[4].contains(QStringLiteral(";sententia 3;;3;5f1d")));
    // The unfinished attempt leaves both mark cells empty.
    EXPECT_TRUE(rows[5].contains(QStringLiteral(";sententia 3;;;5f1d")));

    // One rule, and it says which.
    const QString linear = pageOf(filesOf({fixtures::makeRecord(QStringLiteral("Ана"), 8, 3)}));
    EXPECT_TRUE(linear.contains(QStringLiteral("3,50 (4 Добър)")));
    EXPECT_TRUE(linear.contains(QStringLiteral("закръглена до цяла (3,50 е 4). Средната е на "
                                               "целите оценки (1 оценка).")));
}

// The pairs chart names both phrases of every pair, also one nobody
// entered, and keeps the wrong partner chosen most often.
TEST(GradingReport, EveryPairOfTheTestIsChartedWithItsPartner) {
    AttemptRecord ana = fixtures::withPairs(fixtures::makeRecord(QStringLiteral("Ана"), 4, 2));
    AttemptRecord boris = fixtures::withPairs(fixtures::makeRecord(QStringLiteral("Борис"), 4, 1));
    for (AttemptRecord* r : {&ana, &boris}) {
        // Each record keeps its 4 pairs but now holds only 3 answers.
        r->answers.removeLast(); // nobody entered the fourth pair
        // The percent and the result text are made again for what is left, 25% a pair, so that the
        // record still agrees with itself (a record whose result disagrees with its percent is
        // refused; see report_test).
        r->percent = r->rightCount * 25;
        r->result = resultText(r->percent);
    }
    const QList<RecordFile> files = filesOf({ana, boris});
    const ReportSummary summary = summarize(files);
    const TestSummary& test = summary.tests[0];
    // There is one grid column for each pair of the test, the unanswered one included.
    ASSERT_EQ(test.columns.size(), 4);
    ASSERT_EQ(test.pairs.size(), 4);
    // Of pairs nobody got right, by left phrase.
    EXPECT_EQ(test.pairs[0].left, QStringLiteral("sententia 3"));
    const PairSummary& untouched = test.pairs[1];
    EXPECT_EQ(untouched.left, QStringLiteral("sententia 4"));
    EXPECT_EQ(untouched.belongs, QStringLiteral("значение 4"));
    EXPECT_EQ(untouched.entered, 0);
    const QString page = pageOf(files);
    EXPECT_TRUE(page.contains(QStringLiteral("<tspan class=\"left\">sententia 4</tspan> — "
                                             "<tspan class=\"partner\">значение 4</tspan>")));
    // The chart line of pair 4 tells that both attempts left it out.
    EXPECT_TRUE(page.contains(QStringLiteral("0 от 2; невъведена от 2</text>")));
    // Pair 3 went wrong twice, both times to meaning 4.
    EXPECT_TRUE(page.contains(QStringLiteral("0 от 2; най-често грешно: „значение 4“ (2)")));
}

// QString::count returns a qsizetype; it is narrowed to int here for comparison with int counts.
int count(const QString& page, const QString& what) {
    return static_cast<int>(page.count(what));
}

TEST(GradingReport, TheGridShowsEachAnswerSignedAndRepeatsTheNamesInEveryTable) {
    // 8 pairs with 5 right: pairs 1 to 5 right and 6 to 8 wrong. removeAt(6) drops the answer to
    // pair 7.
    AttemptRecord ana = fixtures::withPairs(fixtures::makeRecord(QStringLiteral("Ана"), 8, 5));
    ana.answers.removeAt(6); // pair 7 not entered
    // Explanations are asked for pair 2, which was answered, and for pair 7, which was not.
    ana.explanations = {{QStringLiteral("sententia 2"), ana.started},
                        {QStringLiteral("sententia 7"), ana.started}};
    const AttemptRecord boris = fixtures::leftUnfinished(
        fixtures::withPairs(fixtures::makeRecord(QStringLiteral("Борис"), 8, 0)));
    const QString page = pageOf(filesOf({ana, boris}));
    // Eight pairs: two tables, each with both names.
    EXPECT_EQ(count(page, QStringLiteral("<table class=\"grid\">")), 2);
    EXPECT_EQ(count(page, QStringLiteral("<th class=\"name\" scope=\"row\">Ана</th>")), 2);
    EXPECT_EQ(count(page, QStringLiteral("scope=\"row\">Борис <small>(незавършен)</small>")), 2);
    // A column header gives the pair's number, its left phrase and its partner, also for pair 7,
    // which Ана did not enter.
    EXPECT_TRUE(page.contains(QStringLiteral("<span class=\"left\">7. sententia 7</span><span "
                                             "class=\"partner\">значение 7</span>")));
    // Each grid row is on a line of its own, so the text from the name to the line end is that
    // pupil's row in one table.
    const qsizetype row = page.indexOf(QStringLiteral("scope=\"row\">Ана</th>"));
    const QString anas = page.mid(row, page.indexOf(u'\n', row) - row);
    // A right answer is signed ✓ with the chosen meaning. Pair 2 also carries the mark that an
    // explanation was asked for.
    EXPECT_TRUE(anas.contains(QStringLiteral("<td class=\"r\">✓ значение 1</td><td class=\"r\">"
                                             "✓ значение 2 <span class=\"ex\"")))
        << anas.toStdString();
    // This is pair 6, answered wrong with meaning 7, still in the first table.
    EXPECT_TRUE(anas.contains(QStringLiteral("<td class=\"w\">✗ значение 7</td>")));
    // The second hit of the name is Ана's row in the second table, which ends with pairs 7 and 8.
    const qsizetype second = page.indexOf(QStringLiteral("scope=\"row\">Ана</th>"), row + 1);
    const QString rest = page.mid(second, page.indexOf(u'\n', second) - second);
    // Pair 7: not entered, but explained; pair 8: wrong.
    EXPECT_TRUE(rest.endsWith(QStringLiteral("<td> <span class=\"ex\" title=\"Поискано "
                                             "„Обясни“\">?</span></td><td class=\"w\">✗ "
                                             "значение 1</td></tr>")))
        << rest.toStdString();
}

// A test of 1,000 pairs: the grid keeps to its cells, the latest attempts.
TEST(GradingReport, AWideGridKeepsToItsCellsWithTheLatestAttempts) {
    QList<AttemptRecord> records;
    const QDateTime start(QDate(2025, 3, 14), QTime(8, 0), Qt::OffsetFromUTC, 7200);
    for (int n = 0; n < 50; ++n)
        records.append(
            fixtures::makeRecord(QStringLiteral("Ученик %1").arg(n, 2, 10, QLatin1Char('0')), 1000,
                                 n * 20, start.addSecs(3600 * n)));
    const QString page = pageOf(filesOf(records));
    // How many attempts of 1000 cells each fit within maxGridCells. Only that many rows are kept.
    const int rows = static_cast<int>(maxGridCells / 1000);
    // There is one table for each gridPairsPerTable columns, plus the last, partly filled one.
    EXPECT_EQ(count(page, QStringLiteral("<table class=\"grid\">")), 1000 / gridPairsPerTable + 1);
    // A grid cell is either a classed cell or an empty one. On top of the grid, each of the 50
    // attempts adds 4 classed cells to the pupils' table.
    EXPECT_EQ(count(page, QStringLiteral("<td class=")) + count(page, QStringLiteral("<td></td>")),
              rows * 1000 + /* the pupils' table */ 50 * 4);
    EXPECT_TRUE(page.contains(QStringLiteral("Показани са последните %1 от 50 опита").arg(rows)));
    // The earliest attempts are the ones left out. Here the grid starts at pupil 10, so pupil 09
    // has no grid row.
    EXPECT_FALSE(page.contains(QStringLiteral("scope=\"row\">Ученик 09</th>")));
    EXPECT_TRUE(page.contains(QStringLiteral("scope=\"row\">Ученик 10</th>")));
}

TEST(GradingReport, CountsTakeTheFormBulgarianGivesThem) {
    const struct {
        qint64 n;
        const char* text;
    } cases[] = {{0, "0 опита"}, {1, "1 опит"}, {2, "2 опита"}, {11, "11 опита"}, {21, "21 опита"}};
    for (const auto& c : cases)
        EXPECT_EQ(counted(c.n, "опит", "опита"), QString::fromUtf8(c.text));
    EXPECT_EQ(countsText({1, 0, 1}), QStringLiteral("1 запис, 1 тест, 0 непрочетени"));
    EXPECT_EQ(countsText({2, 1, 3}), QStringLiteral("2 записа, 3 теста, 1 непрочетен"));

    // One unfinished attempt, one unreadable file: nothing to chart, and why.
    QList<RecordFile> files =
        filesOf({fixtures::leftUnfinished(fixtures::makeRecord(QStringLiteral("Ана"), 4, 0))});
    // A file that could not be read: no record, only the reason.
    files.append({QStringLiteral("x.json"), std::nullopt, QStringLiteral("не е цял JSON")});
    const QString page = pageOf(files);
    for (const char* words :
         {"от 1 запис в папката; 1 не може да се прочете (вижте края).", "1 опит, 0 завършени.",
          "<p class=\"note empty\">Няма завършен опит: единственият опит е незавършен"}) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(words))) << words;
    }
    // The reason why nothing is charted appears twice on the page.
    EXPECT_EQ(count(page, QStringLiteral("единственият опит е незавършен")), 2);
    // Without a finished attempt, no chart is drawn at all.
    EXPECT_FALSE(page.contains(QStringLiteral("<svg")));
    AttemptRecord second = fixtures::makeRecord(QStringLiteral("Боби"), 4, 4);
    // The same record passed twice, with no omission set, counts as two records and two finished
    // attempts.
    const QString two = pageOf(filesOf({second, second}));
    EXPECT_TRUE(two.contains(QStringLiteral("от 2 записа в папката.")));
    EXPECT_TRUE(two.contains(QStringLiteral("2 опита, 2 завършени, среден резултат 100,0%.")));
}

QString contents(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives an empty string, so the checks below fail instead of
    // stopping.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(PupilPages, EachAttemptWithEveryPairTheAnswerItsPartnerAndTheExplanations) {
    QTemporaryDir dir;
    const ResultsFolder folder(dir.path(), dir.filePath(QStringLiteral("local")));
    AttemptRecord first =
        fixtures::withPairs(fixtures::makeRecord(QStringLiteral("Иван Петров"), 4, 2));
    // Pair 4 is left unanswered. The percent and the result are set again to match the 2 of 4 that
    // are still right.
    first.answers.removeLast(); // pair 4 not entered
    first.percent = 50;
    first.result = resultText(50);
    folder.save(first);
    // A second, unfinished attempt by the same pupil a day later, on 3 pairs.
    folder.save(fixtures::leftUnfinished(
        fixtures::makeRecord(QStringLiteral("Иван Петров"), 3, 0, first.started.addDays(1))));
    folder.save(fixtures::makeRecord(QStringLiteral("Мария")));

    // The name is asked with other letter case and a doubled space, yet it finds "Иван Петров",
    // and the file is named from the record's spelling.
    const PupilPagesWritten written = writePupilPages(dir.path(), {QStringLiteral("иван  петров")});
    ASSERT_TRUE(written) << written.error().toStdString();
    EXPECT_EQ(*written, QStringList{QStringLiteral("pupil-Иван-Петров.html")});
    const QString page = contents(dir.filePath(QStringLiteral("pupil-Иван-Петров.html")));
    EXPECT_TRUE(page.startsWith(QLatin1String(pupilPageSignature)));
    for (const char* words : {
             "<b>Верни: 50%</b> (2 от 4 верни). Оценка: <b>4,00 (4 Добър)</b>.",
             "<td>sententia 3</td><td class=\"w\">✗ значение 4</td><td>значение 3</td>"
             "<td>поискано „Обясни“</td>",
             "<td>sententia 4</td><td>не е въведена</td><td>значение 4</td><td></td>",
             "<b>Незавършен</b>: тестът не е оценен",
             "; 2 опита.",
         }) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(words))) << words;
    }
    // By start: the finished attempt first.
    EXPECT_LT(page.indexOf(QStringLiteral("Верни: 50%")),
              page.indexOf(QStringLiteral("Незавършен")));
    // Only the asked pupil's records go on the page.
    EXPECT_FALSE(page.contains(QStringLiteral("Мария")));

    // A name without records, and a file of that name the program did not
    // write: nothing written, and why.
    const PupilPagesWritten unknown = writePupilPages(dir.path(), {QStringLiteral("Петър")});
    ASSERT_FALSE(unknown);
    EXPECT_TRUE(unknown.error().contains(QStringLiteral("няма записи на ученик „Петър“")));
    const QString stranger = dir.filePath(QStringLiteral("pupil-Мария.html"));
    fixtures::put(stranger, "<html>the school's own</html>");
    const PupilPagesWritten refused = writePupilPages(dir.path(), {QStringLiteral("Мария")});
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(QStringLiteral("pupil-Мария.html")));
    EXPECT_EQ(contents(stranger), QStringLiteral("<html>the school's own</html>"));
}

// In the cases, each run of characters that are neither letters nor digits becomes one hyphen, and
// such runs at the ends are dropped. That is how "../../etc/passwd" loses its path.
TEST(PupilPages, AreNamedInLettersAndDigitsOnly) {
    const struct {
        const char* pupil;
        const char* file;
    } cases[] = {
        {"Иван Петров", "pupil-Иван-Петров.html"},
        {"O'Neil / 5б", "pupil-O-Neil-5б.html"},
        {"../../etc/passwd", "pupil-etc-passwd.html"},
        {"Ана-Мария  Илиева.", "pupil-Ана-Мария-Илиева.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pupilPageName(QString::fromUtf8(c.pupil)), QString::fromUtf8(c.file));
}

} // namespace
