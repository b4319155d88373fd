#include <stdint.h>
#include <stdio.h>
#include <string.h>

// Reads one numeral per line with "%lf", exactly as the checker reads, and
// prints for each line the bits of the value read as 16 hexadecimal digits, or
// "fail" where the read fails, followed by how many characters of the line
// the reader left, if any. Built against the checker's C library, it shows
// what that library's reader makes of any numeral.

static void print_bits(double value)
{
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    char text[17];
    for (int i = 15; i >= 0; i--) {
        text[i] = "0123456789abcdef"[bits & 15];
        bits >>= 4;
    }
    text[16] = '\0';
    fputs(text, stdout);
}

int main()
{
    double value;
    int count;
    while ((count = scanf("%lf", &value)) != EOF) {
        int next = getchar();
        // Some readers return 0 rather than EOF at the end of the input.
        if (count != 1 && next == EOF)
            break;
        unsigned long unread = 0;
        for (; next != EOF && next != '\n'; next = getchar())
            unread += next != ' ' && next != '\t' && next != '\r';
        if (count == 1)
            print_bits(value);
        else
            fputs("fail", stdout);
        if (unread)
            printf(" and %lu characters unread", unread);
        fputs("\n", stdout);
    }
    return 0;
}
