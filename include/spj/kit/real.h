#ifndef SPJ_KIT_REAL_H
#define SPJ_KIT_REAL_H

#include <stdint.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "spj/kit/decimal.h"
#include "spj/kit/real_float.h"

// Exact real numbers: decimals closed under + - * / and square roots, with
// order, sign and equality decided exactly.
//
// A real is the expression that computes it, kept as written. A decision
// evaluates the expression in intervals of decimal floats rounded outward,
// at 18 digits, then 36, 72, ... until the interval lies on one side of
// zero. Where it never does, the value is zero: a nonzero value of the
// expression is at least a known bound away from zero (the bound of
// Burnikel, Fleischer, Mehlhorn and Schirra, from the leaves' sizes and the
// count of square roots), so an interval inside that bound holds only zero.
// An exact value (a sum of decimals, a perfect square) becomes a single
// point as soon as the precision holds its digits.

namespace spj {

// The most significant digits a decision may take, and the most work all
// decisions of one check may do, in products of two 9-digit limbs (about a
// two seconds). A decision that needs more is past the arithmetic's limit
// (arithmetic_limit, naming a team's value where one is in the expression).
const long long real_digit_limit = 9 * 4096;
const double real_work_limit = 5e8;

class real;

namespace real_detail {

const double log2_of_10 = 3.32192809488736235;

struct interval {
    real_float::number low, high;
    bool whole = false;  // unbounded: a divisor not yet told from zero
};

struct node {
    enum op_t { leaf, add, subtract, multiply, divide, square_root, negate, absolute } op = leaf;
    decimal value;  // a leaf's
    // Mutable only so that a long chain is taken apart without recursion.
    mutable std::shared_ptr<const node> a, b;
    // The value is N / L for algebraic integers N and L whose conjugates
    // are at most 2^log_u and 2^log_l in magnitude.
    double log_u = 0, log_l = 0;
    place origin;           // the team value it is computed from, if any
    double team_size = -1;  // log_u + log_l of that value
    mutable int sign = 2;   // once decided: -1, 0 or 1
    // The interval last computed, and its precision in limbs (0: none), so
    // that a decision on a value built from decided ones (a running sum)
    // evaluates only the new nodes.
    mutable std::unique_ptr<interval> cache;
    mutable size_t cache_precision = 0;

    node() = default;
    node(const node &) = delete;
    node &operator=(const node &) = delete;
    // A chain of a million sums, each node the last owner of the next, is
    // freed in a loop: the default destructor would recurse a million deep.
    ~node()
    {
        std::vector<std::shared_ptr<const node>> pending;
        if (a)
            pending.push_back(std::move(a));
        if (b)
            pending.push_back(std::move(b));
        while (!pending.empty()) {
            std::shared_ptr<const node> n = std::move(pending.back());
            pending.pop_back();
            if (n.use_count() == 1) {
                if (n->a)
                    pending.push_back(std::move(n->a));
                if (n->b)
                    pending.push_back(std::move(n->b));
            }
        }
    }
};

typedef std::shared_ptr<const node> node_ptr;

// An upper bound of log2(2^x + 2^y), with room for the doubles' rounding.
inline double log_sum(double x, double y)
{
    double high = std::max(x, y);
    return high + 1 + std::fabs(high) * 1e-12 + 1e-9;
}

inline double log_product(double x, double y)
{
    double sum = x + y;
    return sum + std::fabs(sum) * 1e-12 + 1e-9;
}

inline node_ptr make_leaf(const decimal &value)
{
    std::shared_ptr<node> n(new node);
    n->op = node::leaf;
    n->value = value;
    // digits * 10^exponent: an integer over 1, or digits over 10^-exponent.
    double digits = (double)value.digits().size(), exponent = (double)value.exponent();
    n->log_u = log_product((digits + std::max(exponent, 0.0)) * log2_of_10, 0);
    n->log_l = log_product(std::max(-exponent, 0.0) * log2_of_10, 0);
    place from = value.team_origin();
    if (from.team) {
        n->origin = from;
        n->team_size = n->log_u + n->log_l;
    }
    return n;
}

inline node_ptr make_node(node::op_t op, const node_ptr &a, const node_ptr &b)
{
    std::shared_ptr<node> n(new node);
    n->op = op;
    n->a = a;
    n->b = b;
    switch (op) {
    case node::add:
    case node::subtract:
        n->log_u = log_sum(log_product(a->log_u, b->log_l), log_product(b->log_u, a->log_l));
        n->log_l = log_product(a->log_l, b->log_l);
        break;
    case node::multiply:
        n->log_u = log_product(a->log_u, b->log_u);
        n->log_l = log_product(a->log_l, b->log_l);
        break;
    case node::divide:
        n->log_u = log_product(a->log_u, b->log_l);
        n->log_l = log_product(a->log_l, b->log_u);
        break;
    case node::square_root:
        // sqrt(N / L) = sqrt(N * L) / L
        n->log_u = log_product(a->log_u, a->log_l) / 2 + 1e-9;
        n->log_l = a->log_l;
        break;
    default:
        n->log_u = a->log_u;
        n->log_l = a->log_l;
    }
    n->origin = a->origin;
    n->team_size = a->team_size;
    if (b && b->team_size > n->team_size) {
        n->origin = b->origin;
        n->team_size = b->team_size;
    }
    return n;
}

// Limits passed in evaluation: where a team's value takes part, the
// hardest of them is named.
[[noreturn]] inline void past_limit(const node &n, const std::string &what)
{
    if (n.origin.team)
        throw arithmetic_limit(what, n.origin);
    throw arithmetic_limit(what);
}

inline int decide(const node_ptr &n);

// The work all decisions may still do, in limb products.
inline double &work_left()
{
    static double left = real_work_limit;
    return left;
}

inline void charge(const node &n, double work)
{
    work_left() -= work;
    if (work_left() < 0)
        past_limit(n, "more than " + std::to_string((long long)real_work_limit) +
                          " limb products of exact work in one check");
}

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
        if (x.whole) {
            r.whole = true;
            return r;
        }
        r.low = number();
        r.high = real_float::square_root(x.high, p).rounded(p, true);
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
        const decimal &v = n.value;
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

// The expression's nodes, each after those it uses, and how many uses each
// has within it, for the exact path, which frees a value at its last use.
struct plan {
    std::vector<const node *> order;
    std::unordered_map<const node *, size_t> index;
    std::vector<size_t> uses;
    size_t roots = 0;  // distinct square roots
};

inline plan plan_of(const node_ptr &root)
{
    plan p;
    std::vector<std::pair<const node *, bool>> stack{{root.get(), false}};
    while (!stack.empty()) {
        std::pair<const node *, bool> top = stack.back();
        stack.pop_back();
        const node *n = top.first;
        if (p.index.count(n))
            continue;
        if (top.second) {
            p.index[n] = p.order.size();
            p.order.push_back(n);
            if (n->op == node::square_root)
                p.roots++;
            continue;
        }
        stack.push_back({n, true});
        if (n->b)
            stack.push_back({n->b.get(), false});
        if (n->a)
            stack.push_back({n->a.get(), false});
    }
    p.uses.assign(p.order.size(), 0);
    for (const node *n : p.order) {
        if (n->a)
            p.uses[p.index[n->a.get()]]++;
        if (n->b)
            p.uses[p.index[n->b.get()]]++;
    }
    return p;
}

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
        charge(*root, (double)precision * (double)precision);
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

// The exact value of an expression without square roots, where it is cheap:
// a fraction of two sums of decimals, the terms of each sum kept apart
// where they are far apart, so that 1 + 10^-(10^12) is two short terms.
struct fraction {
    std::vector<decimal> numerator, denominator;
};

// Work the exact path may do before it gives way to the intervals: terms in
// one sum, and digit pairs multiplied in all.
const size_t exact_term_limit = 64;
const double exact_pair_budget = 4e9;

struct exact_budget {
    double pairs = exact_pair_budget;
    const node *root;
};

struct exact_too_costly {};

// The terms summed, with those that nearly meet added into one.
inline std::vector<decimal> compact(std::vector<decimal> terms)
{
    terms.erase(std::remove_if(terms.begin(), terms.end(), [](const decimal &t) { return t.is_zero(); }),
                terms.end());
    std::sort(terms.begin(), terms.end(), [](const decimal &a, const decimal &b) { return a.top() > b.top(); });
    std::vector<decimal> out;
    for (size_t first = 0; first < terms.size();) {
        decimal sum = terms[first];
        long long lowest = terms[first].exponent();
        size_t next = first + 1;
        for (; next < terms.size() && terms[next].top() + 40 > lowest; next++) {
            try {
                sum = sum + terms[next];
            } catch (const arithmetic_limit &) {
                throw exact_too_costly();
            }
            lowest = std::min(lowest, terms[next].exponent());
        }
        if (!sum.is_zero())
            out.push_back(sum);
        first = next;
    }
    if (out.size() > exact_term_limit)
        throw exact_too_costly();
    return out;
}

inline std::vector<decimal> times(const std::vector<decimal> &a, const std::vector<decimal> &b, exact_budget &budget)
{
    std::vector<decimal> terms;
    for (const decimal &x : a)
        for (const decimal &y : b) {
            double pairs = (double)x.digits().size() * (double)y.digits().size();
            budget.pairs -= pairs;
            if (budget.pairs < 0 || terms.size() >= exact_term_limit * exact_term_limit)
                throw exact_too_costly();
            charge(*budget.root, pairs / 81);
            try {
                terms.push_back(x * y);
            } catch (const arithmetic_limit &) {
                throw exact_too_costly();
            }
        }
    return compact(terms);
}

inline std::vector<decimal> plus(const std::vector<decimal> &a, const std::vector<decimal> &b)
{
    std::vector<decimal> terms(a);
    terms.insert(terms.end(), b.begin(), b.end());
    return compact(terms);
}

inline std::vector<decimal> negated(std::vector<decimal> a)
{
    for (decimal &t : a)
        t = -t;
    return a;
}

// The decimal whose square is `square`, where there is one.
inline bool decimal_root(const decimal &square, exact_budget &budget, std::vector<decimal> *root)
{
    if (square.is_negative())
        return false;
    std::string digits = square.digits();
    long long exponent = square.exponent();
    if (exponent % 2 != 0) {
        digits += '0';
        exponent--;
    }
    double limbs = (double)digits.size() / 9 + 1;
    budget.pairs -= limbs * limbs * 81 * 8;
    if (budget.pairs < 0)
        throw exact_too_costly();
    charge(*budget.root, limbs * limbs * 8);
    real_float::number n = real_float::from_digits(digits, 0, false, digits.size() / 9 + 2, false);
    real_float::limbs whole = real_float::shift_up(n.mantissa, (size_t)n.exponent);
    real_float::limbs r = real_float::square_root_limbs(whole);
    if (real_float::compare_limbs(real_float::multiply_limbs(r, r), whole) != 0)
        return false;
    real_float::number value;
    value.mantissa = r;
    long long text_exponent = 0;
    std::string root_digits = real_float::digits_of(value, &text_exponent);
    *root = {decimal(root_digits + "e" + std::to_string(exponent / 2))};
    return true;
}

inline bool is_one(const std::vector<decimal> &a) { return a.size() == 1 && a[0] == decimal(1); }

inline fraction exact_one(const node &n, const fraction *x, const fraction *y, exact_budget &budget)
{
    fraction r;
    switch (n.op) {
    case node::leaf:
        r.numerator = compact({n.value});
        r.denominator = {decimal(1)};
        return r;
    case node::add:
    case node::subtract: {
        std::vector<decimal> y_numerator = n.op == node::subtract ? negated(y->numerator) : y->numerator;
        if (is_one(x->denominator) && is_one(y->denominator)) {
            r.numerator = plus(x->numerator, y_numerator);
            r.denominator = x->denominator;
        } else {
            r.numerator = plus(times(x->numerator, y->denominator, budget), times(y_numerator, x->denominator, budget));
            r.denominator = times(x->denominator, y->denominator, budget);
        }
        return r;
    }
    case node::multiply:
        r.numerator = times(x->numerator, y->numerator, budget);
        r.denominator = times(x->denominator, y->denominator, budget);
        return r;
    case node::divide:
        if (y->numerator.empty())
            past_limit(n, "a division by zero");
        r.numerator = times(x->numerator, y->denominator, budget);
        r.denominator = times(x->denominator, y->numerator, budget);
        return r;
    case node::negate:
        r = *x;
        r.numerator = negated(r.numerator);
        return r;
    case node::absolute:
        r = *x;
        if (decimal::sign_of_sum(r.numerator) * decimal::sign_of_sum(r.denominator) < 0)
            r.numerator = negated(r.numerator);
        return r;
    case node::square_root:
        // Exact only where the value is a decimal square over one.
        if (!is_one(x->denominator) || x->numerator.size() > 1)
            throw exact_too_costly();
        if (!x->numerator.empty() && !decimal_root(x->numerator[0], budget, &r.numerator))
            throw exact_too_costly();
        r.denominator = x->denominator;
        return r;
    default:
        throw exact_too_costly();
    }
}

// The value by exact arithmetic, or false where it would cost too much.
inline bool exact_value(const plan &p, fraction *value)
{
    exact_budget budget;
    budget.root = p.order.back();
    std::vector<fraction> values(p.order.size());
    std::vector<size_t> uses = p.uses;
    try {
        for (size_t i = 0; i < p.order.size(); i++) {
            const node *n = p.order[i];
            size_t ia = n->a ? p.index.at(n->a.get()) : 0, ib = n->b ? p.index.at(n->b.get()) : 0;
            values[i] = exact_one(*n, n->a ? &values[ia] : nullptr, n->b ? &values[ib] : nullptr, budget);
            if (n->a && --uses[ia] == 0)
                values[ia] = fraction();
            if (n->b && --uses[ib] == 0)
                values[ib] = fraction();
        }
    } catch (const exact_too_costly &) {
        return false;
    }
    *value = values.back();
    return true;
}

inline bool exact_sign(const plan &p, int *sign)
{
    fraction value;
    if (!exact_value(p, &value))
        return false;
    *sign = decimal::sign_of_sum(value.numerator) * decimal::sign_of_sum(value.denominator);
    return true;
}

// The value as far-apart decimal terms, where the exact path reaches it and
// it has no denominator but 1.
inline bool exact_sum(const node_ptr &n, std::vector<decimal> *terms)
{
    plan p = plan_of(n);
    fraction value;
    if (!exact_value(p, &value) || !is_one(value.denominator))
        return false;
    *terms = value.numerator;
    return true;
}

// The sign of the value, decided exactly.
inline int decide(const node_ptr &n)
{
    if (n->sign != 2)
        return n->sign;
    double zero_digits = -1;  // found when first needed: it takes a walk over the whole expression
    for (size_t precision = 2;; precision *= 2) {
        const interval &x = evaluate(n, precision);
        if (!x.whole) {
            int low = x.low.is_zero() ? 0 : x.low.negative ? -1 : 1;
            int high = x.high.is_zero() ? 0 : x.high.negative ? -1 : 1;
            if (low > 0 || high < 0 || (low == 0 && high == 0)) {
                n->sign = low > 0 ? 1 : high < 0 ? -1 : 0;
                return n->sign;
            }
            if (zero_digits < 0) {
                // A nonzero value is at least 2^-(log_u (D - 1) + log_l) in
                // magnitude, D = 2^roots the degree of the field it lies in.
                size_t roots = plan_of(n).roots;
                double degree_less_one = std::ldexp(1.0, (int)std::min<size_t>(roots, 2000)) - 1;
                double log_u = std::max(n->log_u, 0.0), log_l = std::max(n->log_l, 0.0);
                zero_digits = (log_u > 0 ? log_u * degree_less_one : 0) + log_l;
                zero_digits = zero_digits / log2_of_10 + 1;
            }
            if (below(x, zero_digits)) {
                n->sign = 0;
                return 0;
            }
        }
        // Intervals never settle a cancellation of far-apart terms (1 +
        // 10^-(10^9) - 1): exact sums of decimals do, where they are cheap.
        int exact = 0;
        if (precision == 8 && exact_sign(plan_of(n), &exact)) {
            n->sign = exact;
            return n->sign;
        }
        if ((long long)precision * 9 >= real_digit_limit)
            past_limit(*n, "a decision that needs more than " + std::to_string(real_digit_limit) +
                               " significant digits");
    }
}

// An interval of the value at about `digits` significant digits, for
// messages and approximations.
inline interval approximate(const node_ptr &n, size_t limbs_wanted)
{
    for (size_t precision = limbs_wanted;; precision *= 2) {
        const interval &x = evaluate(n, precision);
        if (!x.whole || (long long)precision * 9 >= real_digit_limit)
            return x;
    }
}

} // namespace real_detail

class real {
public:
    real() : real(decimal()) {}
    real(int value) : real(decimal(value)) {}
    real(long value) : real(decimal(value)) {}
    real(long long value) : real(decimal(value)) {}
    real(const decimal &value) : node_(real_detail::make_leaf(value)) {}
    // A numeral of the float grammar, as for decimal: real("1e-6").
    explicit real(const std::string &text) : real(decimal(text)) {}
    explicit real(const char *text) : real(decimal(text)) {}

    friend real operator+(const real &a, const real &b) { return real(make(real_detail::node::add, a, b)); }
    friend real operator-(const real &a, const real &b) { return real(make(real_detail::node::subtract, a, b)); }
    friend real operator*(const real &a, const real &b) { return real(make(real_detail::node::multiply, a, b)); }
    // Division by zero passes the arithmetic's limit (the team's fault where
    // its value takes part), when a decision reaches it.
    friend real operator/(const real &a, const real &b) { return real(make(real_detail::node::divide, a, b)); }
    friend real operator-(const real &a) { return real(make(real_detail::node::negate, a, real())); }
    real &operator+=(const real &b) { return *this = *this + b; }
    real &operator-=(const real &b) { return *this = *this - b; }
    real &operator*=(const real &b) { return *this = *this * b; }
    real &operator/=(const real &b) { return *this = *this / b; }
    // The root of a negative value passes the arithmetic's limit, as
    // division by zero does.
    friend real sqrt(const real &a) { return real(make(real_detail::node::square_root, a, real())); }
    friend real abs(const real &a) { return real(make(real_detail::node::absolute, a, real())); }

    int sign() const { return real_detail::decide(node_); }
    bool is_zero() const { return sign() == 0; }

    friend int compare(const real &a, const real &b) { return (a - b).sign(); }
    friend bool operator==(const real &a, const real &b) { return compare(a, b) == 0; }
    friend bool operator!=(const real &a, const real &b) { return compare(a, b) != 0; }
    friend bool operator<(const real &a, const real &b) { return compare(a, b) < 0; }
    friend bool operator<=(const real &a, const real &b) { return compare(a, b) <= 0; }
    friend bool operator>(const real &a, const real &b) { return compare(a, b) > 0; }
    friend bool operator>=(const real &a, const real &b) { return compare(a, b) >= 0; }

    // A double near the value (within a unit or two of the last place, or
    // 0 for a value lost in a cancellation that the exact sums cannot
    // reach), for messages and approximate work.
    double to_double() const
    {
        if (sign() == 0)
            return 0;
        real_detail::interval x = real_detail::approximate(node_, 3);
        if (!x.whole && !x.low.is_zero() && !x.high.is_zero() && x.low.negative == x.high.negative) {
            long long exponent = 0;
            std::string digits = real_float::digits_of(x.low, &exponent);
            return strtod(((x.low.negative ? "-" : "") + digits + "e" + std::to_string(exponent)).c_str(), nullptr);
        }
        std::vector<decimal> terms;
        double sum = 0;
        if (real_detail::exact_sum(node_, &terms))
            for (const decimal &t : terms)
                sum += t.to_double();
        return sum;
    }

    // For messages: the value itself where it is a decimal of at most 40
    // digits, else "~" and its first 20 significant digits; a value lost in
    // a cancellation of far-apart terms as those terms, where they are
    // known, else by its sign alone.
    std::string brief() const
    {
        if (node_->op == real_detail::node::leaf)
            return node_->value.brief();
        int s = sign();
        if (s == 0)
            return "0";
        real_detail::interval x = real_detail::approximate(node_, 6);
        bool point = !x.whole && real_float::compare(x.low, x.high) == 0;
        std::vector<decimal> terms;
        if (!point && real_detail::exact_sum(node_, &terms) && terms.size() == 1)
            return terms[0].brief();
        if (!point && !terms.empty() && terms.size() <= 4 &&
            std::all_of(terms.begin(), terms.end(), [](const decimal &t) { return t.digits().size() <= 40; })) {
            std::string text;
            for (const decimal &t : terms)
                text += text.empty() ? t.str() : (t.is_negative() ? " - " + (-t).str() : " + " + t.str());
            return text;
        }
        if (!x.whole && !x.low.is_zero() && !x.high.is_zero() && x.low.negative == x.high.negative)
            return leading_digits(x);
        return s > 0 ? "(a positive value too small to write out)" : "(a negative value too small to write out)";
    }

    friend std::ostream &operator<<(std::ostream &out, const real &x) { return out << x.brief(); }

private:
    real_detail::node_ptr node_;

    explicit real(const real_detail::node_ptr &n) : node_(n) {}

    static real_detail::node_ptr make(real_detail::node::op_t op, const real &a, const real &b)
    {
        return real_detail::make_node(op, a.node_, b.node_);
    }

    static std::string leading_digits(const real_detail::interval &x)
    {
        long long exponent = 0;
        std::string digits = real_float::digits_of(x.low, &exponent);
        size_t lead = digits.find_first_not_of('0');
        digits.erase(0, lead);
        bool exact = real_float::compare(x.low, x.high) == 0;
        if (exact && digits.size() <= 40 && std::llabs(exponent) < exponent_limit)
            return decimal_of(x.low).brief();
        long long top = exponent + (long long)digits.size();  // 10^(top-1) <= |x| < 10^top
        std::string head = digits.substr(0, 20);
        long long head_exponent = top - (long long)head.size();
        std::string sign = x.low.negative ? "-" : "";
        std::string text = std::llabs(head_exponent) < exponent_limit
                               ? decimal(sign + head + "e" + std::to_string(head_exponent)).str()
                               : sign + head.substr(0, 1) + "." + head.substr(1) + "e" + std::to_string(top - 1);
        return (exact ? "" : "~") + text;
    }

    static decimal decimal_of(const real_float::number &x)
    {
        long long exponent = 0;
        std::string digits = real_float::digits_of(x, &exponent);
        if (digits.empty())
            return decimal();
        return decimal(std::string(x.negative ? "-" : "") + digits + "e" + std::to_string(exponent));
    }
};

inline real max(const real &a, const real &b) { return a < b ? b : a; }
inline real min(const real &a, const real &b) { return b < a ? b : a; }

// Whether |team - answer| <= bound, decided exactly.
inline bool within_bound(const real &team, const real &answer, const real &bound)
{
    return (team - answer - bound).sign() <= 0 && (answer - team - bound).sign() <= 0;
}

// Whether |terms summed| <= bound, decided exactly.
inline bool sum_within(const std::vector<real> &terms, const real &bound)
{
    real sum;
    for (const real &t : terms)
        sum += t;
    return within_bound(sum, real(), bound);
}

inline bool within(const real &team, const real &answer, const tolerance &t)
{
    if (t.absolute_set && within_bound(team, answer, real(t.absolute)))
        return true;
    return t.relative_set && within_bound(team, answer, real(t.relative) * abs(answer));
}

} // namespace spj

#endif
