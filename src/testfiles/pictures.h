#pragma once

#include "testfile.h"

#include <QHash>

// The most bytes one picture file may have: far above a camera's JPEG or a
// drawing, and bounded, as a picture is read whole before it is decoded.
inline constexpr qsizetype maxPictureBytes = 16 * 1024 * 1024;
// The most bytes the distinct picture files of one test may have together,
// so that thousands of pairs cannot each name a picture of the largest size.
inline constexpr qsizetype maxPicturesBytes = 256 * 1024 * 1024;

// Finds the pictures a test names through a FileLookup, reading each file
// once however many pairs name it.
class PictureFinder {
public:
    explicit PictureFinder(const FileLookup& files) : files_(files) {}

    // The picture, or a problem at `place` when the name leaves the test's
    // folder, or the file is missing, is no regular file, is too large or is
    // not a PNG, JPEG or SVG picture.
    Outcome<PictureFile, Problem> find(const QString& name, const SourcePlace& place);

private:
    const FileLookup& files_;
    QHash<QString, NamedFile> read_;
    qsizetype bytesRead_ = 0;
};

// A problem at the picture's place when it is an SVG picture that reaches
// outside itself, or nothing. An SVG must be well-formed XML whose links
// (href) name a part of itself ("#id") or hold their data ("data:"), with
// no entity or style sheet taken from another file: the SVG renderer would
// otherwise show any file the test names.
[[nodiscard]] std::optional<Problem> svgProblem(const PictureFile& picture);
