// An input validator for the kit's own tests: its arguments are a script of
// the strict reader's calls, made one after another on the file:
//   integer LEAST MOST       decimal LEAST MOST PLACES     big LEAST MOST
//   token LEAST MOST SET     line LEAST MOST SET           sentence LEAST MOST SET
//   word WORD                choice COUNT WORD...
//   integers N LEAST MOST    decimals N LEAST MOST PLACES  bigs N LEAST MOST
//   tokens N LEAST MOST SET  space    line-end    end
//   name NAME  the name of the reads after it (else n, x, b, s, row, text,
//              w and a, by kind)
//   mark       remembers the place here; fail-at fails there
//   show       the file is invalid here, its reason the values read so far
//   caught     an integer from 0 to 9 read inside a try block that catches
//              everything, then a fault of its own: a fault found in the
//              file must still end the validation with its own reason
// A SET is lowercase, uppercase, letters, digits, alphanumeric, visible, or
// "=" and its bytes. What the script leaves unread the run itself checks to
// be the end.
#include <stdlib.h>

#include <string>
#include <vector>

#include "spj_checker.h"

namespace {

struct script {
    explicit script(const spj::validator &validator) : v(validator) {}

    const spj::validator &v;
    size_t at = 0;
    std::string name;

    // The next word, or "" past the end.
    std::string word() { return at < v.arguments.size() ? v.arguments[at++] : std::string(); }
    long long number() { return strtoll(word().c_str(), nullptr, 10); }
    int places() { return (int)number(); }
    spj::decimal decimal() { return spj::decimal(word()); }
    std::string set();
    // The name of the next read: the script's own, else the kind's.
    std::string named(const char *kind) const { return name.empty() ? kind : name; }
};

std::string script::set()
{
    std::string text = word();
    if (text == "lowercase")
        return spj::chars::lowercase;
    if (text == "uppercase")
        return spj::chars::uppercase;
    if (text == "letters")
        return spj::chars::letters;
    if (text == "digits")
        return spj::chars::digits;
    if (text == "alphanumeric")
        return spj::chars::alphanumeric;
    if (text == "visible")
        return spj::chars::visible;
    return text.substr(1);
}

void read_caught(spj::validator &v)
{
    try {
        v.in.read_integer("n", 0, 9);
    } catch (...) {
    }
    v.in.fail("the fault was caught");
}

std::string bracketed(const std::vector<std::string> &tokens)
{
    std::string text;
    for (const std::string &t : tokens)
        text += " [" + t + "]";
    return text;
}

std::string numbers(const std::vector<spj::decimal> &values)
{
    std::string text;
    for (const spj::decimal &x : values)
        text += " " + spj::plain_text(x);
    return text;
}

// A read of a single value, its text added to `shown`; false for a word
// that names none.
bool read_value(spj::validator &v, script &s, const std::string &command, std::string &shown)
{
    if (command == "integer") {
        long long least = s.number(), most = s.number();
        shown += " " + std::to_string(v.in.read_integer(s.named("n"), least, most));
    } else if (command == "decimal") {
        spj::decimal least = s.decimal(), most = s.decimal();
        shown += numbers({v.in.read_decimal(s.named("x"), least, most, s.places())});
    } else if (command == "big") {
        std::string least = s.word(), most = s.word();
        shown += numbers({v.in.read_big_integer(s.named("b"), least, most)});
    } else if (command == "token") {
        long long least = s.number(), most = s.number();
        shown += bracketed({v.in.read_token(s.named("s"), least, most, s.set())});
    } else if (command == "line") {
        long long least = s.number(), most = s.number();
        shown += bracketed({v.in.read_line(s.named("row"), least, most, s.set())});
    } else if (command == "sentence") {
        long long least = s.number(), most = s.number();
        shown += bracketed({v.in.read_sentence(s.named("text"), least, most, s.set())});
    } else if (command == "word") {
        v.in.read_word(s.named("w"), s.word());
    } else if (command == "choice") {
        std::vector<std::string> words((size_t)s.number());
        for (std::string &w : words)
            w = s.word();
        shown += bracketed({v.in.read_choice(s.named("w"), words)});
    } else {
        return false;
    }
    return true;
}

// A read of a list; false for a word that names none.
bool read_list(spj::validator &v, script &s, const std::string &command, std::string &shown)
{
    if (command == "integers") {
        long long n = s.number(), least = s.number(), most = s.number();
        for (long long x : v.in.read_integers(s.named("a"), n, least, most))
            shown += " " + std::to_string(x);
    } else if (command == "decimals") {
        long long n = s.number();
        spj::decimal least = s.decimal(), most = s.decimal();
        shown += numbers(v.in.read_decimals(s.named("a"), n, least, most, s.places()));
    } else if (command == "bigs") {
        long long n = s.number();
        std::string least = s.word(), most = s.word();
        shown += numbers(v.in.read_big_integers(s.named("a"), n, least, most));
    } else if (command == "tokens") {
        long long n = s.number(), least = s.number(), most = s.number();
        shown += bracketed(v.in.read_tokens(s.named("a"), n, least, most, s.set()));
    } else {
        return false;
    }
    return true;
}

} // namespace

void validate(spj::validator &v)
{
    script s(v);
    std::string shown;
    spj::place marked;
    while (s.at < v.arguments.size()) {
        std::string command = s.word();
        if (read_value(v, s, command, shown) || read_list(v, s, command, shown))
            continue;
        if (command == "space")
            v.in.read_space();
        else if (command == "line-end")
            v.in.read_line_end();
        else if (command == "end")
            v.in.read_end();
        else if (command == "name")
            s.name = s.word();
        else if (command == "mark")
            marked = v.in.here();
        else if (command == "fail-at")
            v.in.fail_at(marked, "the marked place");
        else if (command == "show")
            v.in.fail("read" + shown);
        else if (command == "caught")
            read_caught(v);
        else
            v.in.fail("unknown command " + command);
    }
}
