#ifndef SPJ_KIT_REAL_NODE_H
#define SPJ_KIT_REAL_NODE_H

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "spj/kit/decimal.h"
#include "spj/kit/real_filter.h"
#include "spj/kit/real_float.h"

// The exact reals' expressions: a real is the graph of shared nodes that
// computes it, each node with what a decision needs of it at once (its
// filter enclosure, the size bounds of the separation bound, a hash of its
// shape) and, once asked, its sign and its last decimal interval.

namespace spj {

// The most significant digits a decision may take, and the most work all
// decisions of one check may do, in products of two 9-digit limbs (about a
// nanosecond each: two seconds).
const long long real_digit_limit = 9 * 4096;
const double real_work_limit = 2e9;

namespace real_detail {

const double log2_of_10 = 3.32192809488736235;

// A value's interval of decimal floats rounded outward.
struct interval {
    real_float::number low, high;
    bool whole = false;  // unbounded: a divisor not yet told from zero
};

struct node {
    enum op_t : unsigned char { leaf, add, subtract, multiply, divide, square_root, negate, absolute } op = leaf;
    mutable signed char sign = 2;  // once decided: -1, 0 or 1
    bool has_root = false;         // a square root in the expression
    bool has_team = false;         // a team's value in the expression
    // Mutable only so that a long chain is taken apart without recursion.
    mutable std::shared_ptr<const node> a, b;
    real_filter::enclosure filter = {0, 0};
    // The value is N / L for algebraic integers N and L whose conjugates
    // are at most 2^log_u and 2^log_l in magnitude.
    double log_u = 0, log_l = 0;
    uint64_t shape = 0;  // equal for expressions written alike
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
    // The nodes waiting to be freed go on one stack: a node freed while the
    // stack is walked has no operands left, or hands them to the walk. The
    // stack itself is never freed, so that a real freed at exit, after the
    // thread's own objects, still has it.
    ~node()
    {
        if (!a && !b)
            return;
        thread_local std::vector<std::shared_ptr<const node>> *pending = nullptr;
        thread_local bool walking = false;
        if (!pending)
            pending = new std::vector<std::shared_ptr<const node>>();
        if (a)
            pending->push_back(std::move(a));
        if (b)
            pending->push_back(std::move(b));
        if (walking)
            return;
        walking = true;
        while (!pending->empty()) {
            std::shared_ptr<const node> n = std::move(pending->back());
            pending->pop_back();
            if (n.use_count() == 1) {
                if (n->a)
                    pending->push_back(std::move(n->a));
                if (n->b)
                    pending->push_back(std::move(n->b));
            }
        }
        walking = false;
    }
};

struct leaf_node : node {
    decimal value;
};

typedef std::shared_ptr<const node> node_ptr;

inline const decimal &value_of(const node &leaf) { return static_cast<const leaf_node &>(leaf).value; }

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

inline uint64_t mix(uint64_t h, uint64_t v)
{
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdULL;
}

inline node_ptr make_leaf(const decimal &value)
{
    std::shared_ptr<leaf_node> n = std::make_shared<leaf_node>();
    n->op = node::leaf;
    n->value = value;
    n->has_team = value.team_origin().team;
    n->filter = real_filter::of_decimal(value);
    // digits * 10^exponent: an integer over 1, or digits over 10^-exponent.
    double digits = (double)value.digits().size(), exponent = (double)value.exponent();
    n->log_u = log_product((digits + std::max(exponent, 0.0)) * log2_of_10, 0);
    n->log_l = log_product(std::max(-exponent, 0.0) * log2_of_10, 0);
    n->shape = mix(mix((uint64_t)value.sign() + 7, (uint64_t)value.exponent()),
                   (uint64_t)std::hash<std::string>()(value.digits()));
    return n;
}

inline bool is_unknown(const real_filter::enclosure &x)
{
    return x.low == -real_filter::infinity && x.high == real_filter::infinity;
}

// An operand known nothing of may not be defined at all (1 / 0, the root of
// a negative value), so nothing is known of what is computed from it, even
// 0 times it: its decision goes where such operands are found and refused.
inline real_filter::enclosure filter_of(node::op_t op, const node &a, const node *b)
{
    using namespace real_filter;
    if (is_unknown(a.filter) || (b && is_unknown(b->filter)))
        return unknown();
    switch (op) {
    case node::add:
        return real_filter::add(a.filter, b->filter);
    case node::subtract:
        return real_filter::subtract(a.filter, b->filter);
    case node::multiply:
        return real_filter::multiply(a.filter, b->filter);
    case node::divide:
        return real_filter::divide(a.filter, b->filter);
    case node::square_root:
        return real_filter::square_root(a.filter);
    case node::negate:
        return real_filter::negate(a.filter);
    case node::absolute:
        return real_filter::absolute(a.filter);
    default:
        return unknown();
    }
}

// b is null for the operations of one operand.
inline node_ptr make_node(node::op_t op, const node_ptr &a, const node_ptr &b)
{
    std::shared_ptr<node> n = std::make_shared<node>();
    n->op = op;
    n->a = a;
    n->b = b;
    n->filter = filter_of(op, *a, b.get());
    n->has_root = op == node::square_root || a->has_root || (b && b->has_root);
    n->has_team = a->has_team || (b && b->has_team);
    n->shape = mix(mix((uint64_t)op, a->shape), b ? b->shape : 0);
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
    return n;
}

// The expression's nodes, each after those it uses, and how many uses each
// has within it, for the exact path, which frees a value at its last use.
struct plan {
    std::vector<const node *> order;
    std::unordered_map<const node *, size_t> index;
    std::vector<size_t> uses;
    size_t roots = 0;  // distinct square roots
};

// Whether two expressions are written alike (so equal), compared in at
// most `steps` node pairs; false where that is not enough to tell.
inline bool written_alike(const node *x, const node *y, size_t steps)
{
    std::vector<std::pair<const node *, const node *>> pending{{x, y}};
    while (!pending.empty()) {
        std::pair<const node *, const node *> pair = pending.back();
        pending.pop_back();
        const node *a = pair.first, *b = pair.second;
        if (a == b)
            continue;
        if (steps-- == 0 || a->op != b->op || a->shape != b->shape || !a->b != !b->b)
            return false;
        if (a->op == node::leaf) {
            if (value_of(*a) != value_of(*b))
                return false;
            continue;
        }
        pending.push_back({a->a.get(), b->a.get()});
        if (a->b)
            pending.push_back({a->b.get(), b->b.get()});
    }
    return true;
}

// The count of square roots of distinct value, as far as writing tells:
// a root written twice alike is one number, and the field the value lies in
// has one generator for it.
inline size_t distinct_roots(const std::vector<const node *> &order)
{
    std::unordered_map<uint64_t, std::vector<const node *>> by_shape;
    size_t count = 0;
    for (const node *n : order) {
        if (n->op != node::square_root)
            continue;
        std::vector<const node *> &alike = by_shape[n->shape];
        bool seen = false;
        for (const node *other : alike)
            if (written_alike(n, other, 4096)) {
                seen = true;
                break;
            }
        if (!seen) {
            alike.push_back(n);
            count++;
        }
    }
    return count;
}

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
            continue;
        }
        stack.push_back({n, true});
        if (n->b)
            stack.push_back({n->b.get(), false});
        if (n->a)
            stack.push_back({n->a.get(), false});
    }
    p.roots = distinct_roots(p.order);
    p.uses.assign(p.order.size(), 0);
    for (const node *n : p.order) {
        if (n->a)
            p.uses[p.index[n->a.get()]]++;
        if (n->b)
            p.uses[p.index[n->b.get()]]++;
    }
    return p;
}

// The team's value that makes a decision on n hardest (the largest), for
// the message of a limit passed: found by a walk, on that rare path only.
inline place hardest_team_value(const node &n)
{
    place found;
    double size = -1;
    std::unordered_set<const node *> seen;
    std::vector<const node *> stack{&n};
    while (!stack.empty()) {
        const node *x = stack.back();
        stack.pop_back();
        if (!x->has_team || !seen.insert(x).second)
            continue;
        if (x->op == node::leaf) {
            if (x->log_u + x->log_l > size) {
                size = x->log_u + x->log_l;
                found = value_of(*x).team_origin();
            }
            continue;
        }
        if (x->b)
            stack.push_back(x->b.get());
        stack.push_back(x->a.get());
    }
    return found;
}

// Limits passed in evaluation: where a team's value takes part, the
// hardest of them is named.
[[noreturn]] inline void past_limit(const node &n, const std::string &what)
{
    if (n.has_team)
        throw arithmetic_limit(what, hardest_team_value(n));
    throw arithmetic_limit(what);
}

// What a node's evaluation or exact step costs besides its limbs (its
// ends' storage, the walk), in limb products of about a nanosecond.
const double node_overhead = 256;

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

} // namespace real_detail
} // namespace spj

#endif
