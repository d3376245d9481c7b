#pragma once

#include "core/outcome.h"
#include "results/recordproblem.h"

#include <QByteArray>
#include <QString>

// Why a record's file was not read.
struct UnreadFile {
    qint64 bytesRead = 0; // what finding out took: `most` for a file larger than that
    RecordProblem problem;
};

// A file of a folder that anyone may have written into, where records are
// kept: only a regular file is read, never through a link, never waiting on
// a pipe or a device, and never past `most` bytes, whatever the file system
// says of its size.
Outcome<QByteArray, UnreadFile> readFolderFile(const QString& path, qint64 most);
