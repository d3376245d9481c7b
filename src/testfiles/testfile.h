#pragma once

#include "core/marks.h"
#include "core/outcome.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// What a reader makes of a test file: the test as the file gives it, before
// the program turns it into a test run. Readers are pure functions of their
// input bytes; files a test names (pictures) come in through FileLookup.

// Where in a file something stands. Lines and columns count from 1; 0 means
// the place is not known. `cell` names a sheet cell in a workbook ("Лист1!B7").
struct SourcePlace {
    int line = 0;
    int column = 0;
    QString cell;
    friend bool operator==(const SourcePlace&, const SourcePlace&) = default;
};

struct Phrase {
    QString text;
    SourcePlace place;
    friend bool operator==(const Phrase&, const Phrase&) = default;
};

// A picture a test names: its encoded bytes (PNG, JPEG or SVG), found beside
// the test or embedded in it. Decoding is the program's job, not the reader's.
struct PictureFile {
    QString name; // as the file names it
    QByteArray bytes;
    SourcePlace place;
    friend bool operator==(const PictureFile&, const PictureFile&) = default;
};

// Left belongs with right. Several pairs may share a right text (the same
// answer to several questions); each keeps its own copy in the right list.
struct TestPair {
    Phrase left;
    Phrase right;
    QStringList explanation; // extra lines shown after the pair's explanation
    std::optional<PictureFile> picture;
    friend bool operator==(const TestPair&, const TestPair&) = default;
};

// A left phrase that belongs to no pair. It may still carry lines that
// explaining it shows, such as why no phrase on the right answers it.
struct UnpairedLeftPhrase : Phrase {
    UnpairedLeftPhrase() = default;
    // Implicit, so that a plain phrase stands where an unexplained one will do.
    UnpairedLeftPhrase(Phrase phrase, QStringList explanation = {})
        : Phrase(std::move(phrase)), explanation(std::move(explanation)) {}
    UnpairedLeftPhrase(QString text, SourcePlace place, QStringList explanation = {})
        : Phrase{std::move(text), std::move(place)}, explanation(std::move(explanation)) {}
    QStringList explanation;
    friend bool operator==(const UnpairedLeftPhrase&, const UnpairedLeftPhrase&) = default;
};

// One matching test. Unpaired phrases stand on one side at most; only those
// on the left carry explanations, as explanations belong to left phrases.
struct TestFile {
    QString format;       // the format's name, as --check prints it
    QString title;        // empty: the file gives none
    QString instructions; // plain text, lines ended by '\n'; empty: none given
    QList<TestPair> pairs;
    QList<UnpairedLeftPhrase> unpairedLeft;
    QList<Phrase> unpairedRight;
    // Empty, or five numbers in twips: window width, left list's left edge
    // and width, right list's left edge and width.
    QList<int> layout;
    QString resultsFolder; // as the file writes it; empty: none
    MarkRule markRule;     // how the report and the answer key give marks
    friend bool operator==(const TestFile&, const TestFile&) = default;
};

struct Problem {
    SourcePlace place;
    QString what; // what is wrong
    QString fix;  // how to put it right
};

// A file a test names, as it was looked up: its bytes, or why there are none.
struct NamedFile {
    enum class Status {
        Read,
        Missing,
        NotAFile, // a folder, a device, a pipe or a file of the system (/proc, /sys)
        TooLarge, // more bytes than the caller would take
        Unreadable,
    };
    Status status = Status::Missing;
    QByteArray bytes; // when Read
};

// Looks up files that a test names, relative to the test's own folder.
class FileLookup {
public:
    virtual ~FileLookup() = default;
    // The file's bytes when it is a regular file of at most `maxBytes`; else
    // why not. Never reads much more than `maxBytes`, whatever the file says
    // its size is.
    virtual NamedFile read(const QString& relativePath, qsizetype maxBytes) const = 0;
};

// How to read a text list or a workbook where the file leaves a choice; each
// empty: told from the file.
struct ListChoice {
    QString sheet;     // a sheet's name or number (from 1)
    QString columns;   // "L,R" or "L,R,E": numbers from 1 or spreadsheet letters
    QString header;    // "yes" or "no": whether the first row names the columns
    QString separator; // "tab", "comma", "semicolon" or the character itself
    QString encoding;  // a text file's encoding, as QStringDecoder names it
};

struct ReadOptions {
    ReadOptions(QString fileName = {}, QString question = {}, ListChoice list = {})
        : fileName(std::move(fileName)), question(std::move(question)), list(std::move(list)) {}
    QString fileName; // the file's name: helps tell the format where the content allows several
    QString question; // empty: the first matching question; else its name or number (from 1)
    ListChoice list;
};

// A test as a reader took it, with how it took the file where it had to
// choose (the sheet, the columns, the header row, the encoding), as --check
// names it, and what the teacher should know though the test can be taken.
struct ReadTest {
    TestFile test;
    QStringList notes;
    // Each with its place, what may be amiss and what to do if it is: a first
    // row read as a pair that may be headings, a phrase whose row leaves the
    // other side empty, an encoding assumed for a text that is not UTF-8.
    QList<Problem> remarks = {};
};

// The test, or every problem found (never none).
using ReadResult = Outcome<ReadTest, QList<Problem>>;
