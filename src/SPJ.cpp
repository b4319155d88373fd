#include <stdio.h>

#include "acceptance_rule.h"
#include "reference_answers.h"

// Reads the contestant's values one at a time and stops at the first decision:
// a failed read, a rejected value, or the last value accepted. Whatever input
// remains is left unread.
int main()
{
    int position = 0;
    double value;
    while (position < answer_count && scanf("%lf", &value) == 1 &&
           is_accepted(value, reference_answers[position]))
        position++;
    puts(position == answer_count ? "AC" : "WA");
    return 0;
}
