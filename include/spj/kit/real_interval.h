#ifndef SPJ_KIT_REAL_INTERVAL_H
#define SPJ_KIT_REAL_INTERVAL_H

#include <stddef.h>

#include <string>
#include <utility>
#include <vector>

#include "spj/kit/real_float.h"
#include "spj/kit/real_node.h"

// The exact reals' intervals: an expression evaluated at a precision in
// limbs, each end of each node rounded outward, every node after those it
// uses.

namespace spj {
namespace real_detail {

inline int decide(const node_ptr &n);

using real_float::number;

inline interval point(const number &x)
{
    interval r;
    r.low = r.high = x;
    return r;
}

inline bool contains_zero(const interval &x)
{
    return x.whole || (real_float::compare(x.low, number()) <= 0 && real_float::compare(x.high, number()) >= 0);
}

inline void check_exponent(const node &n, const number &x)
{
    if (!x.is_zero() && (x.exponent > real_float::exponent_most || x.exponent < -real_float::exponent_most))
        past_limit(n, "a value beyond 10^(9 * 10^17)");
}

inline bool is_point(const interval &x) { return real_float::compare(x.low, x.high) == 0; }

inline bool at_least_zero(const number &x) { return x.is_zero() || !x.negative; }

// Widens r to hold [down, up]; the first call sets it.
inline void widen(interval &r, bool &first, const number &down, const number &up)
{
    if (first || real_float::compare(down, r.low) < 0)
        r.low = down;
    if (first || real_float::compare(up, r.high) > 0)
        r.high = up;
    first = false;
}

// The least and greatest of the four products of the ends; where both
// intervals lie at or above zero, of the two that can be.
inline interval evaluate_product(const interval &x, const interval &y, size_t p)
{
    interval r;
    if (x.whole || y.whole) {
        r.whole = true;
        return r;
    }
    if (is_point(x) && is_point(y)) {
        number exact = real_float::multiply_exact(x.low, y.low);
        r.low = real_float::round_directed(exact, p, false);
        r.high = real_float::round_directed(exact, p, true);
        return r;
    }
    if (at_least_zero(x.low) && at_least_zero(y.low)) {
        r.low = real_float::round_directed(real_float::multiply_exact(x.low, y.low), p, false);
        r.high = real_float::round_directed(real_float::multiply_exact(x.high, y.high), p, true);
        return r;
    }
    const number *xs[2] = {&x.low, &x.high}, *ys[2] = {&y.low, &y.high};
    bool first = true;
    for (const number *i : xs)
        for (const number *j : ys) {
            number exact = real_float::multiply_exact(*i, *j);
            widen(r, first, real_float::round_directed(exact, p, false), real_float::round_directed(exact, p, true));
        }
    return r;
}

inline interval evaluate_quotient(const node &n, const interval &x, const interval &y, size_t p)
{
    interval r;
    if (contains_zero(y)) {
        // Deciding the divisor may replace x and y: neither is read after.
        if (decide(n.b) == 0)
            past_limit(n, "a division by zero");
        r.whole = true;  // a finer interval will leave zero out
        return r;
    }
    if (x.whole) {
        r.whole = true;
        return r;
    }
    if (is_point(x) && is_point(y)) {
        real_float::truncated q = real_float::divide(x.low, y.low, p);
        r.low = q.rounded(p, false);
        r.high = q.rounded(p, true);
        return r;
    }
    if (at_least_zero(x.low) && !y.low.negative) {  // y lies above zero
        r.low = real_float::divide(x.low, y.high, p).rounded(p, false);
        r.high = real_float::divide(x.high, y.low, p).rounded(p, true);
        return r;
    }
    const number *xs[2] = {&x.low, &x.high}, *ys[2] = {&y.low, &y.high};
    bool first = true;
    for (const number *i : xs)
        for (const number *j : ys) {
            real_float::truncated q = real_float::divide(*i, *j, p);
            widen(r, first, q.rounded(p, false), q.rounded(p, true));
        }
    return r;
}

inline interval evaluate_root(const node &n, const interval &x, size_t p)
{
    interval r;
    if (x.whole || real_float::compare(x.low, number()) < 0) {
        int s = decide(n.a);
        if (s < 0)
            past_limit(n, "a square root of a negative value");
        if (s == 0)
            return point(number());
        // Deciding the radicand may have replaced its interval, x among
        // them, with a finer one: read it again.
        const interval &radicand = *n.a->cache;
        if (radicand.whole) {
            r.whole = true;
            return r;
        }
        if (real_float::compare(radicand.low, number()) > 0)
            r.low = real_float::square_root(radicand.low, p).rounded(p, false);
        r.high = real_float::square_root(radicand.high, p).rounded(p, true);
        return r;
    }
    if (is_point(x)) {
        real_float::truncated root = real_float::square_root(x.low, p);
        r.low = root.rounded(p, false);
        r.high = root.rounded(p, true);
        return r;
    }
    r.low = real_float::square_root(x.low, p).rounded(p, false);
    r.high = real_float::square_root(x.high, p).rounded(p, true);
    return r;
}

inline interval evaluate_one(const node &n, const interval *x, const interval *y, size_t p)
{
    interval r;
    switch (n.op) {
    case node::leaf: {
        const decimal &v = value_of(n);
        r.low = real_float::from_digits(v.digits(), v.exponent(), v.is_negative(), p, false);
        r.high = real_float::from_digits(v.digits(), v.exponent(), v.is_negative(), p, true);
        return r;
    }
    case node::add:
    case node::subtract: {
        if (x->whole || y->whole) {
            r.whole = true;
            return r;
        }
        bool minus = n.op == node::subtract;
        const number &y_low = minus ? y->high : y->low, &y_high = minus ? y->low : y->high;
        r.low = real_float::add(x->low, minus ? real_float::negate(y_low) : y_low, p, false);
        r.high = real_float::add(x->high, minus ? real_float::negate(y_high) : y_high, p, true);
        break;
    }
    case node::multiply:
        r = evaluate_product(*x, *y, p);
        break;
    case node::divide:
        r = evaluate_quotient(n, *x, *y, p);
        break;
    case node::square_root:
        r = evaluate_root(n, *x, p);
        break;
    case node::negate:
        r = *x;
        std::swap(r.low, r.high);
        r.low = real_float::negate(r.low);
        r.high = real_float::negate(r.high);
        break;
    case node::absolute:
        r = *x;
        if (r.whole)
            break;
        if (real_float::compare(r.high, number()) <= 0) {
            std::swap(r.low, r.high);
            r.low = real_float::negate(r.low);
            r.high = real_float::negate(r.high);
        } else if (real_float::compare(r.low, number()) < 0) {
            number minus_low = real_float::negate(r.low);
            if (real_float::compare(minus_low, r.high) > 0)
                r.high = minus_low;
            r.low = number();
        }
        break;
    }
    if (!r.whole) {
        check_exponent(n, r.low);
        check_exponent(n, r.high);
    }
    return r;
}

// What evaluating n at p limbs costs, in limb products: the two ends of a
// sum are linear, a product or quotient is up to four of p by p limbs, and
// a root is Newton's steps of divisions of 2p by p limbs; measured, each
// is about a nanosecond.
inline double evaluation_cost(const node &n, size_t p)
{
    double limbs = (double)p;
    switch (n.op) {
    case node::leaf:
        return node_overhead + (double)((value_of(n).digits().size() + 8) / 9) + limbs;
    case node::multiply:
    case node::divide:
        return 2 * node_overhead + 4 * limbs * limbs;
    case node::square_root:
        // At a few limbs Newton's steps cost more than their products.
        return 16 * node_overhead + 16 * limbs * limbs;
    default:
        return node_overhead + 2 * limbs;
    }
}

// Intervals of up to 4 limbs (36 digits) cost a bounded amount for each
// node, as reading the node's value did: only finer ones count against the
// check's work, which they alone can make grow past the input's size.
const size_t free_precision = 4;

// The value's interval at `precision` limbs (or finer): the nodes whose
// cached interval is coarser are evaluated again, each after those it uses,
// in a loop (an expression may be a chain a million long).
inline const interval &evaluate(const node_ptr &root, size_t precision)
{
    std::vector<std::pair<const node *, bool>> stack{{root.get(), false}};
    while (!stack.empty()) {
        std::pair<const node *, bool> top = stack.back();
        stack.pop_back();
        const node *n = top.first;
        if (n->cache_precision >= precision)
            continue;
        if (!top.second) {
            stack.push_back({n, true});
            if (n->b)
                stack.push_back({n->b.get(), false});
            if (n->a)
                stack.push_back({n->a.get(), false});
            continue;
        }
        if (precision > free_precision)
            charge(*root, evaluation_cost(*n, precision));
        interval value = evaluate_one(*n, n->a ? n->a->cache.get() : nullptr, n->b ? n->b->cache.get() : nullptr,
                                      precision);
        n->cache.reset(new interval(std::move(value)));
        n->cache_precision = precision;
    }
    return *root->cache;
}

// Whether both ends of x are below 10^-digits in magnitude.
inline bool below(const interval &x, double digits)
{
    if (x.whole)
        return false;
    for (const number *end : {&x.low, &x.high})
        if (!end->is_zero() && (double)end->top() * 9 > -digits)
            return false;
    return true;
}

} // namespace real_detail
} // namespace spj

#endif
