#pragma once

#include "results/attemptrecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The class report: every record of a results folder turned into one HTML
// page that opens offline in any browser and prints, and two tables for a
// spreadsheet. Pure functions of the records they are given.

// A file of the folder: its record, or why it is not in the report.
struct RecordFile {
    // Why a file has no record.
    enum class Omission {
        Unreadable, // not a record, or one that breaks its rules
        Copy,       // the attempt of an earlier file again: counted once
        OverBudget, // the report took in as much as it can before this file
    };
    QString name;
    std::optional<AttemptRecord> record;
    QString problem; // what is wrong and how to mend it; empty with a record
    Omission omission = Omission::Unreadable;
};

struct ReportSummary;

// The page: per test a table of the pupils, the spread of the results and
// how each pair went, then the files that could not be read. `made` is
// when the report was made.
QByteArray reportHtml(const QList<RecordFile>& files, const QDateTime& made);
// The same from the summary of `files`, made already.
QByteArray reportHtml(const ReportSummary& summary, const QList<RecordFile>& files,
                      const QDateTime& made);

// One row an attempt, and one row an answer; UTF-8 with a byte-order mark
// and semicolons, as spreadsheets open them with the Cyrillic intact.
QByteArray resultsCsv(const QList<RecordFile>& files);
QByteArray answersCsv(const QList<RecordFile>& files);
// A text as one cell of those tables.
QString csvCell(QStringView value);

// What every page starts with; a report.html without it is not this
// program's and is never replaced.
extern const char reportSignature[];
