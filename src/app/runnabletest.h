#pragma once

#include "content/testcontent.h"
#include "pictures/picturecontent.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// What the test run is made from: `content` with the pictures of its pairs
// (one a pair, null where a pair has none) scaled down, keeping their
// proportions, to fit the picture panel and, enlarged, `screen` (in logical
// pixels); where the file gave no layout, the lists are made wide enough
// for the longest phrases as far as `screen` allows. Needs a
// QGuiApplication.
struct RunnableTest {
    TestContentData content;
    PictureContentData pictures;
};
RunnableTest toRunnable(TestContentData content, const QList<QImage>& pictures, QSize screen);
