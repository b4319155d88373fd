// Wrong checkers that a suite must catch: one that always prints the same
// verdict, and one that computes the tolerance rule in binary64 instead of the
// extended format. STANDIN selects which.
#include <math.h>
#include <stdio.h>

#include "reference_answers.h"

#define STANDIN_ALWAYS_AC 1
#define STANDIN_ALWAYS_WA 2
#define STANDIN_BINARY64_RULE 3

static bool binary64_accepts(double x, double r)
{
    double bound = fabs(r) > 1 ? fabs(r) * 0x1.0c6f7a0b5ed8dp-20 : 0x1.0c6f7a0b5ed8dp-20;
    return fabs(x - r) <= bound;
}

int main()
{
#if STANDIN == STANDIN_ALWAYS_AC
    puts("AC");
#elif STANDIN == STANDIN_ALWAYS_WA
    puts("WA");
#elif STANDIN == STANDIN_BINARY64_RULE
    int accepted = 0;
    double value;
    while (accepted < answer_count && scanf("%lf", &value) == 1 && binary64_accepts(value, reference_answers[accepted]))
        accepted++;
    puts(accepted == answer_count ? "AC" : "WA");
#else
#error "STANDIN must name a stand-in"
#endif
    return 0;
}
