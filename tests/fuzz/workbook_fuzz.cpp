/*
 * Reads each input as fuzz.xlsx and aborts on a broken promise.
 */
#include "fuzztarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readAndCheck(data, size, QStringLiteral("fuzz.xlsx"));
    return 0;
}
