/*
 * Builds the fixed set of contents the soak runs over, each a named test plus its picture data.
 * Most builders start from a generated left/right test, edit phrases and explanation flags and
 * lines, then build picture flags with pictureFlags and hand them to picturesFor. picturesFor
 * gives every flagged question a picture larger than the panel. soakContents builds the list once
 * and returns the same vector on every later call.
 */
#include "soakcontent.h"

#include "fixtures/testcontents.h"

namespace soak {

namespace {

// Pictures for the questions whose flag is set, each larger than the panel
// (1575 x 1335 twips), and a no-picture image of its own.
PictureContentData picturesFor(const QStringList& flags) {
    // Starts from the built-in data, so any field not set here keeps its built-in value; flags
    // entry 0 is a header, so questions count from 1.
    PictureContentData data = builtinPictureData();
    data.flags = flags;
    data.noPicture = fixtures::makePicture();
    // Only questions 1..30 that the flags list reaches get pictures, and any flag other than the
    // exact text "0" counts, so "-1", "x" and " 1 " all get one. Sizes grow by 10 a question, e.g.
    // question 3 is 4030 x 3030.
    for (int k = 1; k <= 30 && k < flags.size(); ++k) {
        if (flags[k] == QStringLiteral("0")) continue;
        data.pictures[k] = fixtures::makePicture();
        data.widths[k] = 4000 + 10 * k;
        data.heights[k] = 3000 + 10 * k;
    }
    return data;
}

// A header at index 0, the given flags for questions 1 onward, then "0" up to index count; e.g.
// count 30 with two given flags gives 31 entries, with questions 3..30 all "0". A longer given
// list is kept whole.
QStringList pictureFlags(int count, const QStringList& first) {
    QStringList flags{QStringLiteral("Utochnenie dali ima grafika - 30 br")};
    flags += first;
    while (flags.size() <= count)
        flags.append(QStringLiteral("0"));
    return flags;
}

SoakContent builtin() {
    return {"builtin", builtinContentData(), builtinPictureData()};
}

SoakContent left30Right25() {
    SoakContent c{"left30_right25", fixtures::makeContent(30, 25), {}};
    // explanationOf takes phrase numbers (3 and 28 here), while the explanations vector itself is
    // indexed from 0.
    fixtures::explanationOf(c.data, 3).shown = true;
    fixtures::explanationOf(c.data, 28).shown = true;
    c.pictures =
        picturesFor(pictureFlags(30, {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
                                      QStringLiteral("0"), QStringLiteral("-1")}));
    return c;
}

SoakContent left8Right10() {
    SoakContent c{"left8_right10", fixtures::makeContent(8, 10), {}};
    // Explanations for phrases 4..8 are missing: they show no lines.
    c.data.explanations.resize(3);
    // Indices 0 and 2 stand for phrases 1 and 3.
    c.data.explanations[0].shown = true;
    c.data.explanations[2].shown = true;
    c.pictures = picturesFor(pictureFlags(30, {QStringLiteral("0"), QStringLiteral("1")}));
    return c;
}

SoakContent oneByOne() {
    SoakContent c{"one_by_one", fixtures::makeContent(1, 1), {}};
    fixtures::explanationOf(c.data, 1).shown = true;
    c.pictures = picturesFor(pictureFlags(30, {QStringLiteral("1")}));
    return c;
}

SoakContent left45Right40() {
    SoakContent c{"left45_right40_odd", fixtures::makeContent(45, 40), {}};
    QStringList& left = c.data.left;
    QStringList& right = c.data.right;
    // Two 300-character Latin texts that differ only in the case of their last letter, and a
    // 300-character Cyrillic one.
    const QString latinLong = QString(299, u'z') + u'z';
    const QString latinLongUpper = QString(299, u'z') + u'Z';
    const QString cyrillicLong = QString(300, u'я');
    const QStringList oddLeft{
        QStringLiteral(" "),  QStringLiteral("  "),  QStringLiteral("Ab"), QStringLiteral("ab"),
        QStringLiteral("АБ"), QStringLiteral("аб"),  QStringLiteral("AB"), latinLong,
        latinLongUpper,       QStringLiteral("ab "), cyrillicLong};
    const QStringList oddRight{QStringLiteral("  "), QStringLiteral(" "),
                               QStringLiteral("аб"), QStringLiteral("АБ"),
                               QStringLiteral("ab"), QStringLiteral("Ab"),
                               cyrillicLong,         QStringLiteral("аБ"),
                               latinLongUpper,       latinLong};
    // Only the first 11 left and 10 right phrases are replaced; the rest keep their generated
    // texts.
    for (int i = 0; i < oddLeft.size(); ++i)
        left[i] = oddLeft[i];
    for (int i = 0; i < oddRight.size(); ++i)
        right[i] = oddRight[i];

    constexpr bool firstShown[] = {true, false, false, true, true, false};
    for (int p = 1; p <= 45; ++p) {
        PhraseExplanation& explanation = fixtures::explanationOf(c.data, p);
        // Shown past 30 too, with no lines to show.
        explanation.shown = p <= 6 ? firstShown[p - 1] : p > 30 || p % 2 == 1;
        explanation.lines = p > 30 ? QStringList{}
                                   : QStringList{QStringLiteral("line %1").arg(p),
                                                 QStringLiteral("more %1").arg(p)};
    }
    // Index 5 is phrase 6, which firstShown already marks not shown.
    c.data.explanations[5].lines = {};

    // Past question 30 the flags say "1" but there are no boxes to show.
    QStringList pictures = pictureFlags(
        30, {QStringLiteral("1"), QStringLiteral("-1"), QStringLiteral("x"), QStringLiteral("1e3"),
             QStringLiteral("0"), QStringLiteral(" 1 "), QStringLiteral("2abc")});
    // Questions 8..30 alternate: multiples of 3 get "0" and the rest get "1", e.g. 9 gets "0" and
    // 10 gets "1".
    for (int k = 8; k <= 30; ++k)
        pictures[k] = QString::number(k % 3 ? 1 : 0);
    // Appends indices 31..45, one for each left phrase past 30; picturesFor makes no picture past
    // 30.
    for (int k = 31; k <= 45; ++k)
        pictures.append(QStringLiteral("1"));
    c.pictures = picturesFor(pictures);
    return c;
}

// Several questions with one answer: right phrases 2, 5 and 9 read alike,
// and so do 4 and 7; one right phrase stays unpaired.
SoakContent sharedAnswers() {
    SoakContent c{"shared_answers", fixtures::makeContent(10, 11), {}};
    QStringList& right = c.data.right;
    right[4] = right[1];
    right[8] = right[1];
    right[6] = right[3];
    c.pictures = picturesFor(pictureFlags(30, {QStringLiteral("1")}));
    return c;
}

} // namespace

const std::vector<SoakContent>& soakContents() {
    // A function-local static: it is built on the first call and lives for the whole program, so a
    // SoakRun that keeps a reference to an element can use it throughout.
    static const std::vector<SoakContent> contents{builtin(),  left30Right25(), left8Right10(),
                                                   oneByOne(), left45Right40(), sharedAnswers()};
    return contents;
}

} // namespace soak
