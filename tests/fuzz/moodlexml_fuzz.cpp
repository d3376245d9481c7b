/*
 * Fuzz target that runs the Moodle XML detector and reader on each input. The reader runs twice,
 * once with default options and once with the second option field set to "2". It traps when a read
 * gives neither a test nor a problem.
 */
#include "testfiles/moodlexml.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The answer is dropped; the call is made only so faults inside it are caught.
    looksLikeMoodleXml(bytes);
    const ReadResult result = readMoodleXml(bytes, ReadOptions{{}, QStringLiteral("2")});
    const ReadResult first = readMoodleXml(bytes, {});
    // A result is a test or at least one problem.
    if (!result && result.error().isEmpty()) __builtin_trap();
    if (!first && first.error().isEmpty()) __builtin_trap();
    return 0;
}
