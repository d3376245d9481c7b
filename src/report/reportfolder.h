#pragma once

#include "report/classreport.h"
#include "report/reportbudget.h"
#include "results/wholefile.h"

#include <QString>
#include <QStringList>

#include <optional>

// Reads the named records of a folder, in the order given, as a folder
// anyone may write into (see readFolderFile): each name gets an entry, a
// record or why it has none. Of records of one attempt the first counts
// and the others are listed as its copies; once the report's budget is
// spent, the later files are listed unread.
QList<RecordFile> readRecordFiles(const QString& folder, const QStringList& names,
                                  qint64 budget = reportBudget);

struct ReportCounts {
    int records = 0;    // read and listed
    int unreadable = 0; // listed as unreadable
    int tests = 0;
};
// What a report counts, in words: "1 запис, 1 тест, 0 непрочетени".
QString countsText(const ReportCounts& counts);

// The report written, with what it counts; or why nothing was written, in
// words for the teacher.
using ReportWritten = Outcome<ReportCounts, QString>;

// Rewrites report.html, results.csv and answers.csv in `folder`, each whole,
// from every record in it; again while records keep arriving, so that the
// last report written by anyone lists every record. All three are written
// before any is put in place, so a disk that fills up leaves the last report
// as it was. A link, a folder, a device or a stranger's file under one of
// those names is left alone and told.
ReportWritten writeReport(const QString& folder, const FileCalls& calls = systemFileCalls());

// The page of each pupil named (as pupilPageName() names it), written
// whole, each from every record of the folder whose name is theirs, letter
// case aside; the files written, or why none or not all were.
using PupilPagesWritten = Outcome<QStringList, QString>;
PupilPagesWritten writePupilPages(const QString& folder, const QStringList& pupils,
                                  const FileCalls& calls = systemFileCalls());

inline constexpr char reportFileName[] = "report.html";
inline constexpr char resultsFileName[] = "results.csv";
inline constexpr char answersFileName[] = "answers.csv";
