#pragma once

#include "core/marks.h"
#include "testfiles/testfile.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What a printed worksheet and its answer key say, before any page is laid
// out: the phrases in the order the window shows them, numbered on the
// left and lettered on the right, and the key that follows from that.

// The most phrases (left and right together) a worksheet takes: 1,000 pairs
// already fill some 40 pages, and more is no test to hand out on paper.
inline constexpr int maxWorksheetPhrases = 2000;

struct NumberedPhrase {
    int number = 0; // from 1
    QString text;
    QImage picture; // the pair's picture; null when it has none
};

struct LetteredPhrase {
    QString letter;
    QString text;
};

// A number with every letter that is right for it: a phrase that several
// left phrases share is printed once for each of them, and any copy is right.
struct KeyEntry {
    int number = 0;
    QStringList letters; // empty for a left phrase without a partner
    QString explanation; // the phrase's explanation lines as one line; may be empty
};

// One mark of the scale with the fewest right answers that earn it.
struct MarkStep {
    int whole = 2;
    double lowestPercent = 0.0;
    int lowestRight = 0;
};

struct Worksheet {
    QString title;
    QString instructions; // paragraphs separated by '\n'
    std::optional<std::uint64_t> variant;
    QList<NumberedPhrase> left;
    QList<LetteredPhrase> right;
    QList<KeyEntry> key;      // in number order
    QStringList spareLetters; // right phrases that answer no left phrase
    int combinations = 0;     // the correct combinations the score is out of
    QString markRule;         // how marks are given, in a line
    QList<MarkStep> marks;    // 6 down to 3, those a right count can reach
};

struct WorksheetOptions {
    // Letters in the order of this variant; none: in the window's order.
    std::optional<std::uint64_t> variant;
};

using MadeWorksheet = Outcome<Worksheet, Problem>;

// The worksheet of `test`, its pictures given in the order of its pairs
// (null where a pair has none, or an empty list for none at all). A test
// without a title takes `fallbackTitle`, one without instructions a short
// instruction of the program's. Refused with a Bulgarian problem when the
// test has more than maxWorksheetPhrases phrases.
MadeWorksheet makeWorksheet(const TestFile& test, const QList<QImage>& pictures,
                            const QString& fallbackTitle, const WorksheetOptions& options = {});

// The line the sheet always shows above the lists: what goes in the boxes.
QString boxInstruction();
