#pragma once

#include "report/classreport.h"

#include <QList>
#include <QString>

#include <array>

// What the class report says of a folder, counted once: the page, its charts
// and the command's summary line are all made from it.

// One pair of a test, over the test's finished attempts.
struct PairSummary {
    QString left;
    QString belongs;         // its right partner; empty: none that a record names
    int right = 0;           // attempts that paired it right
    int entered = 0;         // attempts that entered it, right or wrong
    QString mostChosenWrong; // the wrong partner chosen most often; empty: none
    int mostChosenWrongCount = 0;
};

struct TestSummary {
    QString title;
    QString hash;
    // By pupil's name, letter case aside, then by start; held by the files
    // the summary was made from.
    QList<const AttemptRecord*> attempts;
    int finished = 0;
    double averagePercent = 0; // of the finished attempts; 0 without any
    // Finished attempts by result in ten bands of ten points; 100 goes with 90.
    std::array<int, 10> bands{};
    QList<PairSummary> pairs; // the hardest first: fewest right, then by left phrase
    // Every pair, as the grid has its columns: the test's own order as a
    // record lists it, then the left phrases only answers name, by text.
    QList<PairRecord> columns;
    // Finished attempts by mark, 2 … 6, each by the rule its record keeps.
    std::array<int, 5> marks{};
    double meanMark = 0;   // of the whole marks; 0 without any
    QList<MarkRule> rules; // the rules the marks were given by, as the attempts first use them

    int marked() const { return marks[0] + marks[1] + marks[2] + marks[3] + marks[4]; }
};

struct ReportSummary {
    QList<TestSummary> tests; // by title, letter case aside, then by hash
    qsizetype records = 0;    // files with a record
    // Files without one, by why: RecordFile::Omission's values.
    std::array<qsizetype, 3> omitted{};

    qsizetype omittedAs(RecordFile::Omission omission) const {
        return omitted[static_cast<std::size_t>(omission)];
    }
};

// The summary of `files`, which must outlive it.
ReportSummary summarize(const QList<RecordFile>& files);
