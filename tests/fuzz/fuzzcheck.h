#pragma once

// The promises every reader keeps, whatever its input: checked by the fuzz
// targets on each input they try and by the test suite on every input they
// kept.

#include "fixtures/testfilefakes.h"
#include "testfiles/ownformatwriter.h"
#include "testfiles/readtestfile.h"

namespace fuzz {

// The only picture inputs may find.
inline const fixtures::FakeFiles& files() {
    static const fixtures::FakeFiles files({{QStringLiteral("a.png"), fixtures::pngBytes}});
    return files;
}

// Which promise the result breaks, or nothing: a test or at least one
// problem; every problem says what is wrong; a test the program accepts reads
// back the same after being written in the own format.
inline const char* brokenPromise(const ReadResult& result) {
    if (!result) {
        if (result.error().isEmpty()) return "a test or problems";
        for (const Problem& problem : result.error()) {
            if (problem.what.isEmpty()) return "every problem says what is wrong";
        }
        return nullptr;
    }
    // The own format names pictures as files beside the test; a picture the
    // file embedded (Moodle XML) stands there under its name.
    QHash<QString, QByteArray> beside{{QStringLiteral("a.png"), fixtures::pngBytes}};
    for (const TestPair& pair : result->test.pairs) {
        if (pair.picture) beside.insert(pair.picture->name, pair.picture->bytes);
    }
    const ReadResult again =
        readTestFile(writeTestFile(result->test), {QStringLiteral("again.ziven"), {}},
                     fixtures::FakeFiles(std::move(beside)));
    if (!again) return "the written test reads back";
    TestFile expected = fixtures::withoutPlaces(result->test);
    expected.format = again->test.format;
    if (fixtures::withoutPlaces(again->test) != expected)
        return "the written test reads back the same";
    return nullptr;
}

// Reads a text list with the separator and encoding its first byte picks
// (the textlist target's inputs).
inline ReadResult readTextList(const QByteArray& bytes) {
    static const char* const separators[] = {"", "tab", "comma", "semicolon"};
    static const char* const encodings[] = {"",         "",      "windows-1251", "IBM866",
                                            "UTF-16LE", "UTF-8", "windows-1252", "bogus"};
    const unsigned char pick = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]);
    ListChoice list;
    list.separator = QString::fromLatin1(separators[pick % 4]);
    list.encoding = QString::fromLatin1(encodings[(pick / 4) % 8]);
    return readTestFile(bytes.mid(1), ReadOptions{QStringLiteral("fuzz.csv"), {}, list}, files());
}

} // namespace fuzz
