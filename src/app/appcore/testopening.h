#pragma once

#include "content/testcontent.h"
#include "pictures/picturecontent.h"
#include "testfiles/testfile.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// Opening a test file: everything is read, checked and decoded before any
// window shows it, so a bad file never starts half a test.

// Reads and checks the test in `path`, refusing a file larger than any test
// before reading it; the pictures it names are read as bytes, not yet
// decoded. Needs no application object.
ReadResult readTestAt(const QString& path, const QString& question, const ListChoice& list = {});

bool hasPictures(const TestFile& test);

// The test's pictures in the order of its pairs (null where a pair has
// none), each distinct picture decoded once, no larger than it is shown on
// `screen` (in logical pixels) where its format allows; or why the test is
// refused: a picture too large, an SVG that reaches outside itself, or
// pictures that together take more memory than a test may. A
// QGuiApplication must exist when the test has pictures (SVG text needs
// fonts).
using DecodedPictures = Outcome<QList<QImage>, QList<Problem>>;
DecodedPictures decodePictures(const TestFile& test, QSize screen);

// The screen --check judges a test's pictures for: a full-HD one, the
// usual classroom screen.
inline constexpr QSize checkScreen(1920, 1080);

// The largest a picture is shown on `screen` (in logical pixels): enlarged,
// in the picture window, which fits the screen with its frame.
QSize largestShown(QSize screen);

// `size` scaled down, keeping its proportions, to fit `bounds`; as it is
// when it fits already.
QSize fittedWithin(QSize size, QSize bounds);

// The one line --check prints for a good file, with how it was read.
QString summary(const TestFile& test, const QString& path, const QStringList& notes = {});

// The results folder the test in `path` names, as it is meant: from the
// file's own folder; empty when it names none.
QString testResultsFolder(const TestFile& test, const QString& path);
