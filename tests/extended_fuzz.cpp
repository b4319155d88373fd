// libFuzzer target: operand bit patterns for the integer extended arithmetic
// and the x87 hardware; any disagreement stops the run.
#include "extended_compare.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 * sizeof(double))
        return 0;
    double x, r;
    memcpy(&x, data, sizeof x);
    memcpy(&r, data + sizeof x, sizeof r);
    std::string mismatch = compare_with_hardware(x, r);
    if (!mismatch.empty()) {
        fprintf(stderr, "%s\n", mismatch.c_str());
        abort();
    }
    return 0;
}
