#pragma once

#include <QByteArray>
#include <QString>

// A file of a folder that anyone may have written into: only a regular file
// is read, never through a link, never waiting on a pipe or a device, and
// never past `most` bytes, whatever the file system says of its size.
struct FolderFileRead {
    QByteArray bytes;
    bool tooLarge = false; // more than `most` bytes: bytes holds none
    QString problem;       // why nothing was read, and how to mend it; empty: read
};
FolderFileRead readFolderFile(const QString& path, qint64 most);
