// A checker for the kit's own tests: the input file is a script, one command
// a line, each reading from the answer or the team output:
//   answer|team decimal                answer|team ranged LEAST MOST
//   answer|team integer LEAST MOST
//   answer|team big-integer            answer|team token
//   answer|team word WORD              answer|team line
//   answer|team end                    answer|team at-end
//   answer|team named-decimal
//   binary double|long-double TEXT     (the next team decimal against it)
//   send line WORD|ended WORD|empty    (to the team: WORD, WORD and a line
//                                       break, or ""; in an interaction)
//   verdict accept|wrong|presentation|silent-wrong|silent-format|judge|score F|third|of K M|share D|
//           memory|throw|arguments|record|caught|caught-read|picture|next|keep NAME TEXT|kept NAME|none
// Each value read is echoed, exactly and with its place, in the jury's
// message of the final verdict, which a script without one accepts.
#include <stdio.h>
#include <stdlib.h>

#include <new>
#include <string>

#include "spj_checker.h"

using spj::decimal;

// A real computed before main(), freed after the verdict at exit: its
// nodes must outlive nothing they use.
const spj::real probe_root_sum = sqrt(spj::real(2)) + sqrt(spj::real(3));

void check(spj::checker &c)
{
    std::string echo;
    for (;;) {
        if (c.input.at_end())
            c.accept(echo);
        std::string file = c.input.read_token("a file");
        std::string command = c.input.read_token("a command");
        if (file == "verdict") {
            if (command == "accept")
                c.accept(echo, "team: accepted");
            if (command == "wrong")
                c.wrong_answer(echo, "team: wrong");
            if (command == "silent-wrong")
                c.wrong_answer();
            if (command == "silent-format")
                c.presentation_error();
            if (command == "presentation")
                c.presentation_error(echo, "team: format");
            if (command == "arguments") {
                std::string joined;
                for (const std::string &argument : c.arguments)
                    joined += (joined.empty() ? "" : " ") + argument;
                c.accept("arguments: " + joined);
            }
            if (command == "judge")
                c.judge_error("asked for: " + echo);
            if (command == "score")
                c.score(strtod(c.input.read_token("a score").c_str(), nullptr), echo, "team: partial");
            if (command == "third")
                c.score(1.0 / 3, echo, "team: partial");
            if (command == "of") {
                long long k = c.input.read_integer("k", -(1LL << 62), 1LL << 62);
                c.score(k, c.input.read_integer("m", -(1LL << 62), 1LL << 62), echo, "team: partial");
            }
            if (command == "share")
                c.score(c.input.read_decimal("a share"), echo, "team: partial");
            // The team's circle x y r and point px py, and a line as the
            // caption, drawn for the jury and the team.
            if (command == "picture") {
                spj::real x = c.team.read_decimal("x"), y = c.team.read_decimal("y"), r = c.team.read_decimal("r");
                spj::real px = c.team.read_decimal("px"), py = c.team.read_decimal("py");
                c.team.read_line("the rest of the line");
                spj::picture p;
                p.circle(x, y, r);
                p.point(px, py, spj::ink::miss);
                p.caption(c.team.read_line("a caption"));
                c.jury_picture(p);
                c.team_picture(p);
                c.wrong_answer(echo);
            }
            // Multi-pass: keep NAME TEXT, and a next pass with the pass's
            // number as its input; kept NAME echoes what was kept.
            if (command == "next")
                c.next_pass(std::to_string(c.pass) + "\n", echo + "pass " + std::to_string(c.pass));
            if (command == "keep") {
                std::string name = c.input.read_token("a name");
                c.keep(name, c.input.read_token("a text"));
                c.accept(echo);
            }
            if (command == "kept")
                c.accept(echo + "kept " + c.kept(c.input.read_token("a name")));
            if (command == "throw")
                throw 42;  // not a std::exception
            if (command == "memory")
                throw std::bad_alloc();  // as a failed allocation does
            // A verdict, and a fault in the team output, inside a try block
            // that catches everything: each still ends the check.
            // A line for the checker after an interaction (testlib's
            // output file); nothing for a checker.
            if (command == "record") {
                c.record("recorded");
                c.accept(echo);
            }
            if (command == "caught") {
                try {
                    c.accept(echo, "team: accepted");
                } catch (...) {
                }
                c.wrong_answer("the accept was caught");
            }
            if (command == "caught-read") {
                try {
                    c.team.read_decimal("a value");
                } catch (...) {
                }
                c.accept("the team's fault was caught");
            }
            return;  // "none": no verdict at all
        }
        if (file == "send") {
            if (command == "empty") {
                c.send("");
            } else {
                std::string word = c.input.read_token("a word");
                c.send(command == "ended" ? word + "\n" : word);
            }
            continue;
        }
        if (file == "binary") {
            std::string text = c.input.read_token("a binary value");
            decimal binary = command == "double" ? decimal::exact(strtod(text.c_str(), nullptr))
                                                 : decimal::exact(strtold(text.c_str(), nullptr));
            decimal team = c.team.read_decimal("a value");
            echo += spj::text("difference ", (team - binary).str(), " equal ", team == binary, " within 1e-17 ",
                              spj::within_bound(team, binary, decimal("1e-17")), "\n");
            continue;
        }
        if (file == "real" && command == "roots") {
            // The team's value against sqrt(2) + sqrt(3): two radicands, so
            // decided in intervals, within the digit limit or past it.
            spj::real team = c.team.read_decimal("a value");
            echo += spj::text("compare ", compare(team, probe_root_sum), "\n");
            continue;
        }
        spj::reader &from = file == "team" ? c.team : c.answer;
        if (command == "decimal") {
            decimal d = from.read_decimal("a value");
            echo += spj::text(d.str(), " at ", d.where.text(), "\n");
        } else if (command == "ranged") {
            decimal least = c.input.read_decimal("least"), most = c.input.read_decimal("most");
            decimal d = from.read_decimal("a value", least, most);
            echo += spj::text(d.str(), " at ", d.where.text(), "\n");
        } else if (command == "integer") {
            long long least = c.input.read_integer("least", -(1LL << 62), 1LL << 62);
            long long most = c.input.read_integer("most", -(1LL << 62), 1LL << 62);
            echo += spj::text(from.read_integer("n", least, most), "\n");
        } else if (command == "big-integer") {
            echo += spj::text(from.read_big_integer("n").str(), "\n");
        } else if (command == "named-decimal") {  // a name built as a std::string
            decimal d = from.read_decimal(spj::text("value ", 7));
            echo += spj::text(d.str(), "\n");
        } else if (command == "token") {
            echo += spj::text(from.read_token("a token").size(), " bytes\n");
        } else if (command == "word") {
            from.read_word("the word", c.input.read_token("a word"));
            echo += "word\n";
        } else if (command == "line") {
            std::string line = from.read_line("a line");
            char shown[256];
            spj::escape_bytes(line.data(), line.size(), shown, sizeof shown);
            echo += spj::text("line \"", shown, "\"\n");
        } else if (command == "end") {
            from.read_end();
            echo += "end\n";
        } else if (command == "at-end") {
            echo += spj::text("at-end ", from.at_end(), "\n");
        } else {
            c.judge_error("unknown command " + command);
        }
    }
}
