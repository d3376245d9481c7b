/*
 * Builds the plain picture data of a test, sizing its parallel per-question lists, and gives the
 * built-in test's contents.
 */
#include "pictures/picturecontent.h"

#include <algorithm>

namespace {

constexpr int questionCount = MaxDetailedPhrase;
constexpr int builtinWidth = 1695;
constexpr int builtinHeight = 1815;

} // namespace

void PictureContentData::resize(int questions) {
    // Negative counts act as 0. Flags only grow and keep index 0 as the title slot. The picture
    // and size lists are set to exactly this length, with new sizes taking the built-in size.
    const qsizetype size = std::max(questions, 0) + 1;
    if (flags.isEmpty()) flags.append(QString());
    while (flags.size() < size)
        flags.append(QStringLiteral("0"));
    pictures.resize(size);
    panelPictures.resize(size);
    widths.resize(size, builtinWidth);
    heights.resize(size, builtinHeight);
}

PictureContentData builtinPictureData() {
    PictureContentData data;
    data.flags.append(QStringLiteral("Utochnenie dali ima grafika - 30 br"));
    data.resize(questionCount);
    data.widths[0] = 0;
    data.heights[0] = 0;
    return data;
}

// Deliberately not the address that begins the test title.
QString pictureWindowAddress() {
    return QStringLiteral("http://pictures.ziven-tests.example");
}
