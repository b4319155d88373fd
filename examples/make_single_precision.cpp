// Prints the reference answers as a solution that computes in single
// precision would: each answer summed from 100 equal float parts, then printed
// with the nine digits that float holds. Makes examples/single-precision.txt:
//   c++ -O2 -Isrc examples/make_single_precision.cpp -o /tmp/make && /tmp/make > examples/single-precision.txt
#include <stdio.h>

#include "reference_answers.h"

int main()
{
    for (int position = 0; position < answer_count; position++) {
        float part = (float)(reference_answers[position] / 100), sum = 0;
        for (int k = 0; k < 100; k++)
            sum += part;
        printf("%.9g\n", (double)sum);
    }
    return 0;
}
