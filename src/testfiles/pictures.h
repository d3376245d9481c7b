#pragma once

#include "testfile.h"

#include <QHash>

// Finds the pictures a test names through a FileLookup, reading each file
// once however many pairs name it.
class PictureFinder {
public:
    explicit PictureFinder(const FileLookup& files) : files_(files) {}

    // The picture, or nothing and a problem at `place` when the file is
    // missing or is not a PNG, JPEG or SVG picture.
    std::optional<PictureFile> find(const QString& name, const SourcePlace& place,
                                    QList<Problem>& problems);

private:
    const FileLookup& files_;
    QHash<QString, std::optional<QByteArray>> read_;
};
