/*
 * Turns the list of read record files into a ReportSummary. It counts records and omissions,
 * groups the records into tests by hash and title, then gives each test the tallies of its
 * finished attempts and its marks. Tests and their attempts hold pointers to the records inside
 * `files`, so the summary is usable only while that list lives unchanged. countFinished fixes both
 * the grid's columns and the pairs chart's rows in one walk over the answers.
 */
#include "report/reportsummary.h"

#include "report/textmap.h"

#include <QHash>

#include <algorithm>

namespace {

QList<TestSummary> groupByTest(const QList<RecordFile>& files) {
    QHash<QString, qsizetype> index;
    QList<TestSummary> tests;
    for (const RecordFile& file : files) {
        if (!file.record) continue;
        const AttemptRecord& record = *file.record;
        // Hash and title together form the key: two records with one hash but different titles
        // become two tests.
        const QString key = record.testHash + u'\n' + record.testTitle;
        auto it = index.constFind(key);
        if (it == index.constEnd()) {
            // index holds positions in `tests`; it is used only before the sort below moves them.
            it = index.insert(key, tests.size());
            TestSummary test;
            test.title = record.testTitle;
            test.hash = record.testHash;
            tests.append(std::move(test));
        }
        tests[*it].attempts.append(&record);
    }
    // Tests are ordered by title ignoring case, then by hash, so equal titles still get a fixed
    // order.
    std::sort(tests.begin(), tests.end(), [](const TestSummary& a, const TestSummary& b) {
        const int byTitle = QString::compare(a.title, b.title, Qt::CaseInsensitive);
        return byTitle != 0 ? byTitle < 0 : a.hash < b.hash;
    });
    for (TestSummary& test : tests) {
        // Attempts are ordered by pupil ignoring case, then by start; the sort is stable, so equal
        // pupil and start keep file order.
        std::stable_sort(test.attempts.begin(), test.attempts.end(),
                         [](const AttemptRecord* a, const AttemptRecord* b) {
                             const int byName =
                                 QString::compare(a->pupil, b->pupil, Qt::CaseInsensitive);
                             return byName != 0 ? byName < 0 : a->started < b->started;
                         });
    }
    return tests;
}

// Of the records that list their test's pairs, the latest one's.
const AttemptRecord* listingPairs(const TestSummary& test) {
    const AttemptRecord* listing = nullptr;
    for (const AttemptRecord* attempt : test.attempts) {
        // Only a strictly later start replaces the choice, so of equal starts the first in the
        // sorted order wins; the result is null when no attempt lists pairs.
        if (!attempt->pairs.isEmpty() && (!listing || listing->started < attempt->started))
            listing = attempt;
    }
    return listing;
}

void countMarks(TestSummary& test) {
    int sum = 0;
    for (const AttemptRecord* attempt : test.attempts) {
        const std::optional<Mark> mark = attempt->mark();
        if (!mark) continue;
        // Slot whole - 2: a whole mark of 2 counts in slot 0, and 3 in slot 1.
        ++test.marks[static_cast<std::size_t>(mark->whole - 2)];
        sum += mark->whole;
        // Distinct rules, in the order first met.
        if (!test.rules.contains(attempt->markRule)) test.rules.append(attempt->markRule);
    }
    // Guards the division; with nothing marked, meanMark stays as it was.
    if (test.marked() > 0) test.meanMark = static_cast<double>(sum) / test.marked();
}

// A pair as the attempts go through it: how often each wrong partner was
// chosen is needed only until the most chosen is known.
struct PairTally {
    PairSummary summary;
    TextMap<int> wrong;
};

// Goes through every answer once: the pairs' tallies from the finished
// attempts, and the grid's columns from all (the test's own order as a
// record lists it, then the left phrases only answers name, by text).
void countFinished(TestSummary& test) {
    long long percentSum = 0;
    TextMap<qsizetype> index;
    QList<PairTally> pairs;
    // Registers a new left phrase at the end of `pairs` and returns its position.
    const auto add = [&](const QString& left, const QString& belongs) {
        const qsizetype at = pairs.size();
        index.emplace(left, at);
        pairs.append(PairTally{PairSummary{left, belongs, 0, 0, {}, 0}, {}});
        return at;
    };
    if (const AttemptRecord* listing = listingPairs(test)) {
        pairs.reserve(listing->pairs.size());
        // Keeps the listing record's order; of a left phrase listed twice, the first is kept.
        for (const PairRecord& pair : listing->pairs)
            if (!index.contains(pair.left)) add(pair.left, pair.belongs);
    }
    const qsizetype listed = pairs.size();
    for (const AttemptRecord* attempt : test.attempts) {
        if (attempt->finished) {
            ++test.finished;
            percentSum += attempt->percent;
            // Bands of ten points, with 100 folded into the last: 37 goes to band 3, while 95 and
            // 100 both go to band 9.
            ++test.bands[static_cast<std::size_t>(std::min(attempt->percent / 10, 9))];
        }
        for (const AnswerRecord& answer : attempt->answers) {
            const auto known = index.find(answer.left);
            const qsizetype at =
                known != index.end() ? known->second : add(answer.left, answer.belongs);
            PairSummary& summary = pairs[at].summary;
            // A missing partner is filled in from the first answer that carries one.
            if (summary.belongs.isEmpty()) summary.belongs = answer.belongs;
            // Unfinished attempts only add columns and partners, never counts.
            if (!attempt->finished) continue;
            ++summary.entered;
            if (answer.right)
                ++summary.right;
            else
                ++pairs[at].wrong[answer.chosen];
        }
    }
    // Only the pairs added from answers are sorted by text; the listed ones keep the record's
    // order.
    std::sort(pairs.begin() + listed, pairs.end(), [](const PairTally& a, const PairTally& b) {
        return a.summary.left < b.summary.left;
    });
    test.columns.reserve(pairs.size());
    for (const PairTally& pair : pairs)
        test.columns.append({pair.summary.left, pair.summary.belongs});
    if (test.finished > 0) test.averagePercent = static_cast<double>(percentSum) / test.finished;
    // Without a finished attempt there is nothing to chart.
    if (test.finished == 0) return;
    test.pairs.reserve(pairs.size());
    for (PairTally& pair : pairs) {
        PairSummary& summary = pair.summary;
        // The same partner however the hash is ordered: of equal counts, the
        // first in text order.
        for (const auto& [chosen, count] : pair.wrong) {
            // Every count is at least 1, so the first wrong partner met always beats the starting
            // count of 0.
            if (count > summary.mostChosenWrongCount ||
                (count == summary.mostChosenWrongCount && chosen < summary.mostChosenWrong)) {
                summary.mostChosenWrongCount = count;
                summary.mostChosenWrong = chosen.toString();
            }
        }
        test.pairs.append(std::move(summary));
    }
    // Fewest right answers first, by count rather than share, with ties broken by left text. A
    // pair no finished attempt entered has 0 right and so sorts among the first.
    std::sort(test.pairs.begin(), test.pairs.end(), [](const PairSummary& a, const PairSummary& b) {
        return a.right != b.right ? a.right < b.right : a.left < b.left;
    });
}

} // namespace

ReportSummary summarize(const QList<RecordFile>& files) {
    ReportSummary summary;
    for (const RecordFile& file : files) {
        // A file without a record is counted under its omission kind, which serves as the index.
        if (file.record)
            ++summary.records;
        else
            ++summary.omitted[static_cast<std::size_t>(file.omission)];
    }
    summary.tests = groupByTest(files);
    for (TestSummary& test : summary.tests) {
        countFinished(test);
        countMarks(test);
    }
    return summary;
}
