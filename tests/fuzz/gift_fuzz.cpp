/*
 * Fuzz target that runs the GIFT detector and reader on each input. The reader runs twice, once
 * with default options and once with the second option field set to "2". It traps when a read
 * gives neither a test nor a problem.
 */
#include "testfiles/gift.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The detector's answer is dropped; it runs only so faults inside it are caught.
    looksLikeGift(bytes, QStringLiteral("fuzz.txt"));
    const ReadResult result = readGift(bytes, ReadOptions{{}, QStringLiteral("2")});
    const ReadResult first = readGift(bytes, {});
    // A result is a test or at least one problem.
    if (!result && result.error().isEmpty()) __builtin_trap();
    if (!first && first.error().isEmpty()) __builtin_trap();
    return 0;
}
