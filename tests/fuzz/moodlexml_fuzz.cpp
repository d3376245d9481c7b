#include "testfiles/moodlexml.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    looksLikeMoodleXml(bytes);
    const ReadResult result = readMoodleXml(bytes, ReadOptions{{}, QStringLiteral("2")});
    const ReadResult first = readMoodleXml(bytes, {});
    // A result is a test or its problems, never both and never neither.
    if (result.test.has_value() == !result.problems.isEmpty()) __builtin_trap();
    if (first.test.has_value() == !first.problems.isEmpty()) __builtin_trap();
    return 0;
}
