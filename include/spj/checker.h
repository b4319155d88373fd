#ifndef SPJ_CHECKER_H
#define SPJ_CHECKER_H

// The checker kit: write a problem's checking function once,
//
//   #include <spj_checker.h>
//   void check(spj::checker &c) { ... c.accept(); }
//
// and build it for each judge's protocol by defining one of
//   SPJ_PROTOCOL_ICPC     DOMjudge, Kattis: checker input answer feedback_dir [args] < team_output
//   SPJ_PROTOCOL_TESTLIB  Polygon, Codeforces, testlib judges: checker input output answer [report]
//   SPJ_PROTOCOL_CMS      CMS: checker input correct_output contestant_output
//   SPJ_PROTOCOL_DMOJ     DMOJ, a bridged checker of type coci: checker input_file output_file judge_file
// before this header (or with CMake's spj_add_checker, which builds all
// three). SPJ_KIT_ONLY makes it declare the kit alone, for a main() of
// one's own or a test; without it, a source with no protocol is an error
// here rather than a missing main() at the link.
//
// An input validator is written the same way, as
//   void validate(spj::validator &v) { ... }
// and built with SPJ_VALIDATOR and SPJ_PROTOCOL_ICPC or SPJ_PROTOCOL_TESTLIB
// defined (or with CMake's spj_add_validator).
//
// Every value is read as the decimal it is written as, and every decision
// on decimals (order, sums, differences, products, tolerances) is exact, as
// is every decision on reals (decimals with quotients and square roots).

#include "spj/kit/decimal.h"
#include "spj/kit/real.h"
#include "spj/kit/reader.h"
#include "spj/kit/run.h"
#include "spj/kit/run_dmoj.h"
#include "spj/kit/interact.h"
#include "spj/kit/validate.h"
#include "spj/kit/verdict.h"

#ifndef SPJ_CHECKER_NAME
#define SPJ_CHECKER_NAME "checker"
#endif

#if defined(SPJ_PROTOCOL_ICPC) + defined(SPJ_PROTOCOL_TESTLIB) + defined(SPJ_PROTOCOL_CMS) + defined(SPJ_PROTOCOL_DMOJ) > 1
#error "define one of SPJ_PROTOCOL_ICPC, SPJ_PROTOCOL_TESTLIB, SPJ_PROTOCOL_CMS and SPJ_PROTOCOL_DMOJ"
#endif

#if defined(SPJ_KIT_ONLY)
// The kit's declarations alone: no main().
#elif defined(SPJ_VALIDATOR) && (defined(SPJ_PROTOCOL_ICPC) || defined(SPJ_PROTOCOL_TESTLIB))
// An input validator: void validate(spj::validator &v) in place of check.
void validate(spj::validator &v);

int main(int argc, char **argv)
{
#if defined(SPJ_PROTOCOL_ICPC)
    return spj::run_icpc_validator(argc, argv, validate);
#else
    return spj::run_testlib_validator(argc, argv, validate);
#endif
}
#elif defined(SPJ_VALIDATOR)
#error "an input validator is built for SPJ_PROTOCOL_ICPC or SPJ_PROTOCOL_TESTLIB"
#elif defined(SPJ_INTERACTOR) && (defined(SPJ_PROTOCOL_ICPC) || defined(SPJ_PROTOCOL_TESTLIB) || \
                                   defined(SPJ_PROTOCOL_CMS) || defined(SPJ_PROTOCOL_DMOJ))
// An interactor: the same check function, with c.send() to the team.
void check(spj::checker &c);

int main(int argc, char **argv)
{
#if defined(SPJ_PROTOCOL_ICPC)
    return spj::run_icpc(argc, argv, SPJ_CHECKER_NAME, check, true);
#elif defined(SPJ_PROTOCOL_TESTLIB)
    return spj::run_testlib_interactor(argc, argv, SPJ_CHECKER_NAME, check);
#elif defined(SPJ_PROTOCOL_DMOJ)
    return spj::run_dmoj_interactor(argc, argv, SPJ_CHECKER_NAME, check);
#else
    return spj::run_cms_manager(argc, argv, SPJ_CHECKER_NAME, check);
#endif
}
#elif defined(SPJ_PROTOCOL_ICPC) || defined(SPJ_PROTOCOL_TESTLIB) || defined(SPJ_PROTOCOL_CMS) || \
    defined(SPJ_PROTOCOL_DMOJ)
void check(spj::checker &c);

int main(int argc, char **argv)
{
#if defined(SPJ_PROTOCOL_ICPC)
    return spj::run_icpc(argc, argv, SPJ_CHECKER_NAME, check);
#elif defined(SPJ_PROTOCOL_TESTLIB)
    return spj::run_testlib(argc, argv, SPJ_CHECKER_NAME, check);
#elif defined(SPJ_PROTOCOL_DMOJ)
    return spj::run_dmoj(argc, argv, SPJ_CHECKER_NAME, check);
#else
    return spj::run_cms(argc, argv, SPJ_CHECKER_NAME, check);
#endif
}
#else
#error "no protocol: define SPJ_PROTOCOL_ICPC, SPJ_PROTOCOL_TESTLIB, SPJ_PROTOCOL_CMS or SPJ_PROTOCOL_DMOJ above the kit's header (or SPJ_KIT_ONLY for the kit without a main())"
#endif

#endif
