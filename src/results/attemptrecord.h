#pragma once

#include "core/marks.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// One pupil's attempt at one test, as it is kept in the results folder.

// The version of the record's JSON form this program writes and reads.
inline constexpr int recordFormatVersion = 1;

struct AnswerRecord {
    QString left;    // the left phrase
    QString chosen;  // the right phrase the pupil paired it with
    QString belongs; // the right phrase that belongs with it; empty: none
    bool right = false;
    QDateTime entered;
    friend bool operator==(const AnswerRecord&, const AnswerRecord&) = default;
};

struct ExplanationRecord {
    QString left; // the left phrase explained
    QDateTime asked;
    friend bool operator==(const ExplanationRecord&, const ExplanationRecord&) = default;
};

// A pair of the test, whether the pupil entered it or not.
struct PairRecord {
    QString left;    // the left phrase
    QString belongs; // the right phrase that belongs with it
    friend bool operator==(const PairRecord&, const PairRecord&) = default;
};

struct AttemptRecord {
    QUuid attempt; // made at random when the attempt starts: a copied record is told apart
    QString testTitle;
    QString testHash; // of the test's phrases: tells apart tests of one title
    QString pupil;    // as the pupil typed it
    QString login;    // the account on the computer
    QString computer;
    QDateTime started;
    QDateTime ended;
    bool finished = false; // evaluated; false: left with answers and no evaluation
    QString result;        // as shown, "Верни: 48%"; empty when unfinished
    int percent = 0;
    int rightCount = 0;
    int combinations = 0; // the correct combinations of the test
    QList<AnswerRecord> answers;
    int takenBack = 0;
    QList<ExplanationRecord> explanations;
    // Every pair of the test in its order, one a correct combination;
    // empty in records of programs that did not keep them.
    QList<PairRecord> pairs;
    MarkRule markRule; // the rule the test gave marks by
    friend bool operator==(const AttemptRecord&, const AttemptRecord&) = default;

    // The attempt's mark under its rule; none when it is unfinished.
    std::optional<Mark> mark() const;

    // Whole seconds from start to end, never negative.
    qint64 durationSeconds() const;
};

// A result as the evaluation shows it and a finished record keeps it:
// "Верни: 48%".
QString resultText(int percent);

class TestContent;
// The pairs of `content` as a record keeps them: its left phrases each with
// the right phrase of the same position, as far as both sides go.
QList<PairRecord> recordedPairs(const TestContent& content);

// Who is taking the test on which computer.
struct Identity {
    QString pupil;
    QString login;
    QString computer;
};

// The login name and the computer's name of this process.
Identity machineIdentity(const QString& pupil);

// The name as it is kept: trimmed, inner white space made single spaces;
// nothing when that leaves it empty or it is longer than maxPupilName.
inline constexpr int maxPupilName = 100;
std::optional<QString> acceptedPupilName(const QString& typed);

// What a record may hold, in characters (code points) and counts. The
// program never writes more, so a record past them was made by hand; and as
// each answer repeats the title and the name in the table of answers, they
// keep that table a bounded multiple of the records.
// A login or computer name: longer than any system gives (host names stop
// at 255 bytes).
inline constexpr int maxAccountName = 256;
// A title: the test's own may be longer, and is kept cut to this.
inline constexpr int maxTitle = 200;
// A phrase: what a test file allows.
inline constexpr int maxPhrase = 1000;
// Answers: a list holds at most this many items, so no test has more pairs;
// explanations are kept up to the same count.
inline constexpr int maxAnswers = 32767;
inline constexpr int maxExplanations = 32767;

// The characters (code points) of `text`; a surrogate pair is one.
qsizetype characterCount(QStringView text);
// `text` cut to at most `longest` characters, never inside a surrogate pair.
QString cutToLength(const QString& text, int longest);
