#pragma once

// The body of a fuzz target: read the input as a file of the given name and
// abort (which libFuzzer reports as a crash and saves) on a broken promise.

#include "fuzzcheck.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void readAndCheck(const uint8_t* data, size_t size, const QString& fileName) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const char* broken = brokenPromise(readTestFile(bytes, {fileName, {}}, files()))) {
        std::fprintf(stderr, "broken promise: %s\n", broken);
        std::abort();
    }
}

} // namespace fuzz
