#pragma once

#include "report/classreport.h"

#include <QSet>

// What one report takes in: a folder of any content is reported within a
// bounded memory and time. Each file is weighed as a rough upper bound of
// what it costs while the report is made: its bytes as they are read, its
// record as it is held, its rows of the page and of both tables. With this
// budget no folder tried went past 230 MiB at its peak: 10,000 records of
// 25 answers (200 MiB of weight, all taken in) 108 MiB, records of 100
// pairs of 300-letter phrases 220 MiB, records of three tests of 32,767
// pairs 229 MiB (most of it the page, which charts every pair).
inline constexpr qint64 reportBudget = 256LL << 20;

// The part of a file's weight that it has on its own, whatever came before
// it: never more than what ReportBudget::take charges for it.
qint64 leastWeight(const RecordFile& file, qint64 bytesRead);

// Takes files in the order of their names until the budget is spent.
class ReportBudget {
public:
    explicit ReportBudget(qint64 limit = reportBudget) : m_limit(limit) {}

    // Whether `file` is taken into the report. Once one is past the budget,
    // no later one is taken, so that the report ends at one place.
    bool take(const RecordFile& file, qint64 bytesRead);

private:
    qint64 m_limit;
    qint64 m_used = 0;
    bool m_spent = false;
    // The pairs charts' rows so far, as hashes of test and left phrase: a
    // record adds a row only for a pair no record before it had.
    QSet<std::size_t> m_pairs;
};
