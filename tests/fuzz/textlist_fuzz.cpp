#include "fuzzcheck.h"

#include <cstdio>
#include <cstdlib>

// A text list read with the choices the user may give: the first byte picks
// the separator and the encoding, so the detectors and the chosen decoders
// both meet every input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ReadResult result = fuzz::readTextList(bytes);
    if (const char* broken = fuzz::brokenPromise(result)) {
        std::fprintf(stderr, "broken promise: %s\n", broken);
        std::abort();
    }
    return 0;
}
