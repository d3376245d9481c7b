#pragma once

// What every fuzz target asserts about a reader's answer. A broken promise
// aborts, which libFuzzer reports as a crash and saves the input.

#include "fixtures/testfilefakes.h"
#include "testfiles/ownformatwriter.h"
#include "testfiles/readtestfile.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void require(bool promise, const char* what) {
    if (promise) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

inline const fixtures::FakeFiles& files() {
    static const fixtures::FakeFiles files({{QStringLiteral("a.png"), fixtures::pngBytes}});
    return files;
}

inline ReadResult readAs(const uint8_t* data, size_t size, const QString& fileName) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    return readTestFile(bytes, {fileName, {}}, files());
}

// A test or problems, never both; every problem says what is wrong; a test
// the program accepts survives being written and read back in its own format.
inline void checkResult(const ReadResult& result) {
    require(result.test.has_value() != !result.problems.isEmpty(), "a test xor problems");
    for (const Problem& problem : result.problems) {
        require(!problem.what.isEmpty(), "every problem says what is wrong");
    }
    if (!result.test) return;
    const ReadResult again =
        readTestFile(writeTestFile(*result.test), {QStringLiteral("again.ziven"), {}}, files());
    require(again.test.has_value(), "the written test reads back");
    TestFile expected = fixtures::withoutPlaces(*result.test);
    expected.format = again.test->format;
    require(fixtures::withoutPlaces(*again.test) == expected,
            "the written test reads back the same");
}

} // namespace fuzz
