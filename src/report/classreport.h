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

// A file of the folder: its record, or why it could not be read.
struct RecordFile {
    QString name;
    std::optional<AttemptRecord> record;
    QString problem;
};

// The page: per test a table of the pupils, the spread of the results and
// how each pair went, then the files that could not be read. `made` is
// when the report was made.
QByteArray reportHtml(const QList<RecordFile>& files, const QDateTime& made);

// One row an attempt, and one row an answer; UTF-8 with a byte-order mark
// and semicolons, as spreadsheets open them with the Cyrillic intact.
QByteArray resultsCsv(const QList<RecordFile>& files);
QByteArray answersCsv(const QList<RecordFile>& files);

// What every page starts with; a report.html without it is not this
// program's and is never replaced.
extern const char reportSignature[];
