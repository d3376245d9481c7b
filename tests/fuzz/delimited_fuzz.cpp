/*
 * Feeds each input to fuzz::readAs as fuzz.csv and checks the result.
 */
#include "fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::checkResult(fuzz::readAs(data, size, QStringLiteral("fuzz.csv")));
    return 0;
}
