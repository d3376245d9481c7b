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
    int right = 0;           // attempts that paired it right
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
