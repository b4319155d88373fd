#ifndef SPJ_KIT_REAL_EXACT_H
#define SPJ_KIT_REAL_EXACT_H

#include <stddef.h>

#include <algorithm>
#include <string>
#include <vector>

#include "spj/kit/decimal.h"
#include "spj/kit/real_float.h"
#include "spj/kit/real_node.h"

// The exact reals' exact path: an expression whose square roots all have
// one radicand s (a distance, a circle through points, a root compared with
// its square) is a + b sqrt(s) for rationals a, b and s, computed exactly,
// and its sign follows from theirs: that of a and b where they agree, else
// a's times that of a^2 - b^2 s. No digit limit applies; the cost is that
// of the products of the leaves' digits.

namespace spj {
namespace real_detail {

// A rational value, where it is cheap: a fraction of two sums of decimals,
// the terms of each sum kept apart where they are far apart, so that
// 1 + 10^-(10^12) is two short terms.
struct fraction {
    std::vector<decimal> numerator, denominator;
};

// Work the exact path may do before it gives way to the intervals: terms in
// one sum, and digit pairs multiplied in all.
const size_t exact_term_limit = 64;
const double exact_pair_budget = 2e10;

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

inline fraction rational(const decimal &value)
{
    fraction r;
    r.numerator = compact({value});
    r.denominator = {decimal(1)};
    return r;
}

inline int sign_of(const fraction &x)
{
    return decimal::sign_of_sum(x.numerator) * decimal::sign_of_sum(x.denominator);
}

inline bool is_zero(const fraction &x) { return x.numerator.empty(); }

inline fraction sum(const fraction &x, const fraction &y, bool minus, exact_budget &budget)
{
    std::vector<decimal> y_numerator = minus ? negated(y.numerator) : y.numerator;
    fraction r;
    if (is_zero(y)) {
        r = x;
    } else if (is_zero(x)) {
        r.numerator = y_numerator;
        r.denominator = y.denominator;
    } else if (is_one(x.denominator) && is_one(y.denominator)) {
        r.numerator = plus(x.numerator, y_numerator);
        r.denominator = x.denominator;
    } else {
        r.numerator = plus(times(x.numerator, y.denominator, budget), times(y_numerator, x.denominator, budget));
        r.denominator = times(x.denominator, y.denominator, budget);
    }
    return r;
}

inline fraction product(const fraction &x, const fraction &y, exact_budget &budget)
{
    fraction r;
    if (is_zero(x) || is_zero(y))
        return rational(decimal());
    r.numerator = times(x.numerator, y.numerator, budget);
    r.denominator = times(x.denominator, y.denominator, budget);
    return r;
}

// x / y for y not zero.
inline fraction quotient(const fraction &x, const fraction &y, exact_budget &budget)
{
    fraction r;
    if (is_zero(x))
        return rational(decimal());
    r.numerator = times(x.numerator, y.denominator, budget);
    r.denominator = times(x.denominator, y.numerator, budget);
    return r;
}

inline fraction negative(fraction x)
{
    x.numerator = negated(x.numerator);
    return x;
}

inline bool equal(const fraction &x, const fraction &y, exact_budget &budget)
{
    return plus(times(x.numerator, y.denominator, budget), negated(times(y.numerator, x.denominator, budget))).empty();
}

// a + b sqrt(s), s shared by the whole expression; b is 0 where the value
// is rational.
struct surd {
    fraction a, b;
};

struct radicand {
    bool set = false;
    fraction s;  // positive once set
};

inline int sign_of(const surd &x, const radicand &r, exact_budget &budget)
{
    int sa = sign_of(x.a), sb = sign_of(x.b);
    if (sb == 0 || sa == sb)
        return sa == 0 ? sb : sa;
    if (sa == 0)
        return sb;
    // a and b sqrt(s) of opposite signs: the larger in magnitude, by squares.
    fraction a2 = product(x.a, x.a, budget), b2s = product(product(x.b, x.b, budget), r.s, budget);
    return sa * sign_of(sum(a2, b2s, true, budget));
}

inline surd rational_surd(const fraction &a) { return {a, rational(decimal())}; }

// (a + b sqrt(s)) (c + d sqrt(s)) = ac + bd s + (ad + bc) sqrt(s)
inline surd surd_product(const surd &x, const surd &y, const radicand &r, exact_budget &budget)
{
    fraction a = product(x.a, y.a, budget);
    if (!is_zero(x.b) && !is_zero(y.b))
        a = sum(a, product(product(x.b, y.b, budget), r.s, budget), false, budget);
    fraction b = sum(product(x.a, y.b, budget), product(x.b, y.a, budget), false, budget);
    return {a, b};
}

inline surd surd_quotient(const node &n, const surd &x, const surd &y, const radicand &r, exact_budget &budget)
{
    if (is_zero(y.b)) {
        if (is_zero(y.a))
            past_limit(n, "a division by zero");
        return {quotient(x.a, y.a, budget), quotient(x.b, y.a, budget)};
    }
    // Times the conjugate c - d sqrt(s), over the norm c^2 - d^2 s; a norm
    // of 0 needs s a square, where the divisor may be 0 or not: left to the
    // intervals.
    fraction norm = sum(product(y.a, y.a, budget), product(product(y.b, y.b, budget), r.s, budget), true, budget);
    if (is_zero(norm))
        throw exact_too_costly();
    surd conjugate = {y.a, negative(y.b)};
    surd top = surd_product(x, conjugate, r, budget);
    return {quotient(top.a, norm, budget), quotient(top.b, norm, budget)};
}

inline surd surd_root(const node &n, const surd &x, radicand &r, exact_budget &budget)
{
    if (!is_zero(x.b))
        throw exact_too_costly();  // a root of a root
    int sign = sign_of(x.a);
    if (sign < 0)
        past_limit(n, "a square root of a negative value");
    if (sign == 0)
        return rational_surd(rational(decimal()));
    // A short decimal square has a decimal root, and keeps s free for
    // another radicand.
    std::vector<decimal> root;
    bool short_decimal = is_one(x.a.denominator) && x.a.numerator.size() == 1 &&
                         x.a.numerator[0].digits().size() <= 2000;
    if (short_decimal && decimal_root(x.a.numerator[0], budget, &root))
        return rational_surd({root, {decimal(1)}});
    if (!r.set) {
        r.set = true;
        r.s = x.a;
    } else if (!equal(x.a, r.s, budget)) {
        throw exact_too_costly();  // a second radicand
    }
    return {rational(decimal()), rational(decimal(1))};
}

inline surd exact_one(const node &n, const surd *x, const surd *y, radicand &r, exact_budget &budget)
{
    switch (n.op) {
    case node::leaf:
        return rational_surd(rational(value_of(n)));
    case node::add:
    case node::subtract: {
        bool minus = n.op == node::subtract;
        return {sum(x->a, y->a, minus, budget), sum(x->b, y->b, minus, budget)};
    }
    case node::multiply:
        return surd_product(*x, *y, r, budget);
    case node::divide:
        return surd_quotient(n, *x, *y, r, budget);
    case node::negate:
        return {negative(x->a), negative(x->b)};
    case node::absolute:
        if (sign_of(*x, r, budget) < 0)
            return {negative(x->a), negative(x->b)};
        return *x;
    case node::square_root:
        return surd_root(n, *x, r, budget);
    }
    throw exact_too_costly();
}

// The value by exact arithmetic, or false where it would cost too much or
// has more than one radicand.
inline bool exact_value(const plan &p, surd *value, radicand *r, exact_budget &budget)
{
    std::vector<surd> values(p.order.size());
    std::vector<size_t> uses = p.uses;
    try {
        for (size_t i = 0; i < p.order.size(); i++) {
            const node *n = p.order[i];
            charge(*budget.root, node_overhead);
            size_t ia = n->a ? p.index.at(n->a.get()) : 0, ib = n->b ? p.index.at(n->b.get()) : 0;
            values[i] = exact_one(*n, n->a ? &values[ia] : nullptr, n->b ? &values[ib] : nullptr, *r, budget);
            if (n->a && --uses[ia] == 0)
                values[ia] = surd();
            if (n->b && --uses[ib] == 0)
                values[ib] = surd();
        }
        *value = values.back();
        return true;
    } catch (const exact_too_costly &) {
        return false;
    }
}

inline bool exact_sign(const plan &p, int *sign)
{
    exact_budget budget;
    budget.root = p.order.back();
    surd value;
    radicand r;
    if (!exact_value(p, &value, &r, budget))
        return false;
    try {
        *sign = sign_of(value, r, budget);
    } catch (const exact_too_costly &) {
        return false;
    }
    return true;
}

// The value as far-apart decimal terms, where the exact path reaches it and
// it is a decimal sum (no root, no denominator but 1).
inline bool exact_sum(const node_ptr &n, std::vector<decimal> *terms)
{
    plan p = plan_of(n);
    exact_budget budget;
    budget.root = p.order.back();
    surd value;
    radicand r;
    if (!exact_value(p, &value, &r, budget) || !is_zero(value.b) || !is_one(value.a.denominator))
        return false;
    *terms = value.a.numerator;
    return true;
}

} // namespace real_detail
} // namespace spj

#endif
