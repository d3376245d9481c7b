/*
 * Fuzz target that checks every input as a results-folder record with fuzz::brokenRecordPromise.
 * It prints the broken promise and aborts, which libFuzzer saves as a crash.
 */
#include "fuzz/recordcheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // fromRawData wraps the fuzzer's buffer without copying, so the bytes stay valid only within
    // this call.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const char* broken = fuzz::brokenRecordPromise(bytes)) {
        std::fprintf(stderr, "broken promise: %s\n", broken);
        std::abort();
    }
    return 0;
}
