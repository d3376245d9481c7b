#include "report/reportsummary.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

QList<TestSummary> groupByTest(const QList<RecordFile>& files) {
    QHash<QString, qsizetype> index;
    QList<TestSummary> tests;
    for (const RecordFile& file : files) {
        if (!file.record) continue;
        const AttemptRecord& record = *file.record;
        const QString key = record.testHash + u'\n' + record.testTitle;
        auto it = index.constFind(key);
        if (it == index.constEnd()) {
            it = index.insert(key, tests.size());
            TestSummary test;
            test.title = record.testTitle;
            test.hash = record.testHash;
            tests.append(std::move(test));
        }
        tests[*it].attempts.append(&record);
    }
    std::sort(tests.begin(), tests.end(), [](const TestSummary& a, const TestSummary& b) {
        const int byTitle = QString::compare(a.title, b.title, Qt::CaseInsensitive);
        return byTitle != 0 ? byTitle < 0 : a.hash < b.hash;
    });
    for (TestSummary& test : tests) {
        std::stable_sort(test.attempts.begin(), test.attempts.end(),
                         [](const AttemptRecord* a, const AttemptRecord* b) {
                             const int byName =
                                 QString::compare(a->pupil, b->pupil, Qt::CaseInsensitive);
                             return byName != 0 ? byName < 0 : a->started < b->started;
                         });
    }
    return tests;
}

// The grid's columns: of the records that list their test's pairs, the
// latest one's; then what only answers name (older records), by text.
void orderColumns(TestSummary& test) {
    const AttemptRecord* listing = nullptr;
    for (const AttemptRecord* attempt : test.attempts) {
        if (!attempt->pairs.isEmpty() && (!listing || listing->started < attempt->started))
            listing = attempt;
    }
    QSet<QString> known;
    if (listing) {
        test.columns.reserve(listing->pairs.size());
        for (const PairRecord& pair : listing->pairs) {
            if (known.contains(pair.left)) continue;
            known.insert(pair.left);
            test.columns.append(pair);
        }
    }
    // Each answer is looked up once; sorted once all are in.
    QHash<QString, QString> others;
    for (const AttemptRecord* attempt : test.attempts) {
        for (const AnswerRecord& answer : attempt->answers) {
            if (known.contains(answer.left)) continue;
            QString& belongs = others[answer.left];
            if (belongs.isEmpty()) belongs = answer.belongs;
        }
    }
    const qsizetype listed = test.columns.size();
    for (auto it = others.cbegin(); it != others.cend(); ++it)
        test.columns.append({it.key(), it.value()});
    std::sort(test.columns.begin() + listed, test.columns.end(),
              [](const PairRecord& a, const PairRecord& b) { return a.left < b.left; });
}

void countMarks(TestSummary& test) {
    int sum = 0;
    for (const AttemptRecord* attempt : test.attempts) {
        const std::optional<Mark> mark = attempt->mark();
        if (!mark) continue;
        ++test.marks[static_cast<std::size_t>(mark->whole - 2)];
        sum += mark->whole;
        if (!test.rules.contains(attempt->markRule)) test.rules.append(attempt->markRule);
    }
    if (test.marked() > 0) test.meanMark = static_cast<double>(sum) / test.marked();
}

// A pair as the attempts go through it: how often each wrong partner was
// chosen is needed only until the most chosen is known.
struct PairTally {
    PairSummary summary;
    QHash<QString, int> wrong;
};

void countFinished(TestSummary& test) {
    long long percentSum = 0;
    QHash<QString, qsizetype> index;
    QList<PairTally> pairs;
    pairs.reserve(test.columns.size());
    for (const PairRecord& column : test.columns) {
        index.insert(column.left, pairs.size());
        pairs.append(PairTally{PairSummary{column.left, column.belongs, 0, 0, {}, 0}, {}});
    }
    for (const AttemptRecord* attempt : test.attempts) {
        if (!attempt->finished) continue;
        ++test.finished;
        percentSum += attempt->percent;
        ++test.bands[static_cast<std::size_t>(std::min(attempt->percent / 10, 9))];
        for (const AnswerRecord& answer : attempt->answers) {
            PairTally& pair = pairs[index.value(answer.left)];
            ++pair.summary.entered;
            if (answer.right)
                ++pair.summary.right;
            else
                ++pair.wrong[answer.chosen];
        }
    }
    if (test.finished > 0) test.averagePercent = static_cast<double>(percentSum) / test.finished;
    // Without a finished attempt there is nothing to chart.
    if (test.finished == 0) return;
    test.pairs.reserve(pairs.size());
    for (PairTally& pair : pairs) {
        PairSummary& summary = pair.summary;
        // The same partner however the hash is ordered: of equal counts, the
        // first in text order.
        for (auto it = pair.wrong.cbegin(); it != pair.wrong.cend(); ++it) {
            if (it.value() > summary.mostChosenWrongCount ||
                (it.value() == summary.mostChosenWrongCount &&
                 it.key() < summary.mostChosenWrong)) {
                summary.mostChosenWrongCount = it.value();
                summary.mostChosenWrong = it.key();
            }
        }
        test.pairs.append(std::move(summary));
    }
    std::sort(test.pairs.begin(), test.pairs.end(), [](const PairSummary& a, const PairSummary& b) {
        return a.right != b.right ? a.right < b.right : a.left < b.left;
    });
}

} // namespace

ReportSummary summarize(const QList<RecordFile>& files) {
    ReportSummary summary;
    for (const RecordFile& file : files) {
        if (file.record)
            ++summary.records;
        else
            ++summary.omitted[static_cast<std::size_t>(file.omission)];
    }
    summary.tests = groupByTest(files);
    for (TestSummary& test : summary.tests) {
        orderColumns(test);
        countFinished(test);
        countMarks(test);
    }
    return summary;
}
