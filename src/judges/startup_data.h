#ifndef STARTUP_DATA_H
#define STARTUP_DATA_H

// Where a judging program keeps the zero-filled state that every run
// writes. The musl build links with cmake/startup_layout.ld, which puts
// these sections first in the zero-filled data, beside the C library's own
// and on the page that the kernel writes anyway when it loads the program:
// a short run then faults in as few pages as it can. Elsewhere they are
// ordinary zero-filled data.
//   SPJ_STARTUP_DATA      small fields, on that page;
//   SPJ_STARTUP_COMPARISON a comparison, from a page of its own, so that its
//                         fields and the answer's first block share one.
#if defined(__GNUC__) && defined(__ELF__)
#define SPJ_STARTUP_DATA __attribute__((section(".bss.startup")))
#define SPJ_STARTUP_COMPARISON alignas(4096) __attribute__((section(".bss.comparison")))
#else
#define SPJ_STARTUP_DATA
#define SPJ_STARTUP_COMPARISON
#endif

#endif
