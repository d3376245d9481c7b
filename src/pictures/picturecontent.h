#pragma once

#include "core/platform.h"
#include "core/values.h"

#include <QStringList>

#include <QList>

// The pictures of a test and the flags saying which questions have one, as
// plain data. Index k belongs to question k; index 0 is unused. The lists
// are as long as the test has questions with a picture box, plus one.
struct PictureContentData {
    // Item 0 a title, item k the picture flag of question k ("0": none).
    QStringList flags;
    // The picture of question k; empty (nullptr) where there is none.
    QList<PictureRef> pictures;
    // What the panel shows for question k where that differs from the
    // picture itself (a large photo made to fit the panel); empty otherwise.
    QList<PictureRef> panelPictures;
    // The size, in twips, at which question k's picture is shown enlarged.
    QList<int> widths;
    QList<int> heights;
    // The panel's no-picture image; empty in the built-in test.
    PictureRef noPicture;

    // Questions 1 to `questions` get a picture box, a flag ("0" where one is
    // new) and a size; what is there already stays.
    void resize(int questions);
};

// The built-in test's pictures: 30 flags "0", 30 empty boxes of 1695 x 1815.
PictureContentData builtinPictureData();
// The web address that begins the picture window's caption.
QString pictureWindowAddress();
