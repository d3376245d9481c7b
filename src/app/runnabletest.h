#pragma once

#include "content/testcontent.h"
#include "pictures/picturecontent.h"
#include "testfiles/testfile.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// What the test run is made from. The pictures are scaled down, keeping
// their proportions, to fit the picture panel and, enlarged, `screen` (in
// logical pixels); the lists are made wide enough for the longest phrases
// as far as `screen` allows. Needs a QGuiApplication.
struct RunnableTest {
    TestContentData content;
    PictureContentData pictures;
};
RunnableTest toRunnable(const TestFile& test, const QList<QImage>& pictures, const QString& path,
                        QSize screen);
