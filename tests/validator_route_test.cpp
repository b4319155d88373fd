// The route example's input validator in both protocols: each fault of its
// format named with its line and column, its bounds report, and random
// files, valid and broken, against a reference of the format written apart
// from the kit (route_reference.cpp).
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "route_reference.h"
#include "validator_runs.h"

namespace {

const std::string cities = "paris 2.35 48.85\nrome 12.5 41.9\nberlin 13.4 52.52\n";
const std::string base = "3\n" + cities + "CIRCULAR\n";
const std::string six_places = ", not a decimal in canonical form with at most 6 digits after the point";
const std::string range = ", out of range [-1000000000, 1000000000]";

struct RouteCase {
    std::string file;
    std::string reason;  // "" where the file is valid
};

// "paris 2.35 48.85": the name at columns 1 to 5, x at 7, y at 12, the line
// end at 17.
const RouteCase route_cases[] = {
    {base, ""},
    {"3\n" + cities + "OPEN\n", ""},
    {"1\na 0 0\nOPEN\n", "" /* n, a name's length and a value at their least */},
    {"1\nabcdefghij 1000000000 -1000000000.000000\nOPEN\n", "" /* every bound at its most */},
    {"1\nabcdefghijk 0 0\nOPEN\n", "line 2, column 1: name is \"abcdefghijk\", of length 11, out of range [1, 10]"},
    {"0\nOPEN\n", "line 1, column 1: n is 0, out of range [1, 100000]"},
    {"100001\n", "line 1, column 1: n is 100001, out of range [1, 100000]"},
    {"03\n" + cities + "OPEN\n", "line 1, column 1: n is \"03\", not an integer in canonical form"},
    {"3 \n" + cities + "OPEN\n", "line 1, column 2: a line end should be here, not a space"},
    {"", "line 1, column 1: a number should be here, not the end of the file"},
    {"3\nParis 2.35 48.85\nrome 12.5 41.9\nberlin 13.4 52.52\nOPEN\n",
     "line 2, column 1: \"P\" is not allowed in name"},
    {"3\npa-ris 2.35 48.85\nrome 12.5 41.9\nberlin 13.4 52.52\nOPEN\n",
     "line 2, column 3: \"-\" is not allowed in name"},
    {"3\nparis 2.35 48.85\nrome 12.5 41.9\nparis 13.4 52.52\nOPEN\n",
     "line 4, column 1: the name paris is on line 2 too"},
    {"3\n 2.35 48.85\nrome 12.5 41.9\nberlin 13.4 52.52\nOPEN\n", "line 2, column 1: name should be here, not a space"},
    {"1\nparis 1000000000.000001 0\nOPEN\n", "line 2, column 7: x is 1000000000.000001" + range},
    {"1\nparis 0 -1000000000.000001\nOPEN\n", "line 2, column 9: y is -1000000000.000001" + range},
    {"1\nparis 0.1234567 0\nOPEN\n", "line 2, column 7: x is \"0.1234567\"" + six_places},
    {"1\nparis -0 0\nOPEN\n", "line 2, column 7: x is \"-0\"" + six_places},
    {"1\nparis 02.35 0\nOPEN\n", "line 2, column 7: x is \"02.35\"" + six_places},
    {"1\nparis 1e3 0\nOPEN\n", "line 2, column 7: x is \"1e3\"" + six_places},
    {"1\nparis 2.35\nOPEN\n", "line 2, column 11: a space should be here, not a line end"},
    {"1\nparis  2.35 48.85\nOPEN\n", "line 2, column 7: a number should be here, not a space"},
    {"1\nparis 2.35 48.85 \nOPEN\n", "line 2, column 17: a line end should be here, not a space"},
    {"1\nparis 2.35 48.85\r\nOPEN\n", "line 2, column 12: y is \"48.85\\x0d\"" + six_places},
    {"1\nparis\t2.35 48.85\nOPEN\n", "line 2, column 6: a tab is not allowed in name"},
    {"3\n" + cities + "circular\n", "line 5, column 1: kind is \"circular\", not \"CIRCULAR\" or \"OPEN\""},
    {"3\n" + cities, "line 5, column 1: kind should be here, not the end of the file"},
    {"3\n" + cities + "CIRCULAR", "line 5, column 9: a line end should be here, not the end of the file"},
    {"3\n" + cities + "CIRCULAR\r\n", "line 5, column 1: kind is \"CIRCULAR\\x0d\", not \"CIRCULAR\" or \"OPEN\""},
    {"3\n" + cities + "CIRCULAR \n", "line 5, column 9: a line end should be here, not a space"},
    {"3\n" + cities + "CIRCULAR\n\n", "line 6, column 1: the end of the file should be here, not a line end"},
    // n says one city more, and one fewer, than there are.
    {"4\n" + cities + "OPEN\n", "line 5, column 1: \"O\" is not allowed in name"},
    {"2\n" + cities + "OPEN\n", "line 4, column 1: kind is \"berlin\", not \"CIRCULAR\" or \"OPEN\""},
};

TEST(KitValidatorRoute, EachFaultWithItsLineAndColumn)
{
    for (const RouteCase &c : route_cases) {
        expect_validation("route", {}, c.file, c.reason);
        // The reference agrees on the place of each.
        EXPECT_EQ(route_fault(c.file), c.reason.substr(0, c.reason.find(':'))) << c.file;
    }
}

// 100000 cities, the most, with names of up to 4 letters: valid; one city
// more than n says is not.
TEST(KitValidatorRoute, TheLargestInput)
{
    std::string file = "100000\n";
    for (int i = 0; i < 100000; i++) {
        std::string name;
        for (int k = i; name.empty() || k > 0; k /= 26)
            name += (char)('a' + k % 26);
        file += name + " " + std::to_string(i) + ".5 " + std::to_string(-i) + "\n";
    }
    expect_validation("route", {}, file + "OPEN\n", "");
    expect_validation("route", {}, file + "zzzzz 0 0\nOPEN\n",
                      "line 100002, column 1: kind is \"zzzzz\", not \"CIRCULAR\" or \"OPEN\"");
}

// The report of the README's input, which reaches no end, and of one that
// reaches every end of every range but n's most.
TEST(KitValidatorRoute, TheBoundsReport)
{
    const RouteCase reports[] = {
        {base, "n n 0 0 3 3 1 100000\nname.length name.length 0 0 4 6 1 10\n"
               "x x 0 0 2.35 13.4 -1000000000 1000000000\ny y 0 0 41.9 52.52 -1000000000 1000000000\n"},
        {"1\nabcdefghij 1000000000.000000 -1000000000\nOPEN\n",
         "n n 1 0 1 1 1 100000\nname.length name.length 0 1 10 10 1 10\n"
         "x x 0 1 1000000000 1000000000 -1000000000 1000000000\ny y 1 0 -1000000000 -1000000000 -1000000000 "
         "1000000000\n"},
    };
    std::string folder = temporary_folder(), path = folder + "/bounds.txt";
    for (const RouteCase &c : reports) {
        for (const char *protocol : {"icpc", "testlib"}) {
            remove(path.c_str());
            CheckerRun run;
            run.input = c.file;
            run.args = {"--constraints_file", path};
            CheckerResult result = run_program(validator(protocol, "route"), run);
            EXPECT_EQ(result.exit_status, std::string(protocol) == "icpc" ? 42 : 0) << result.out << result.err;
            EXPECT_EQ(file_text(path), c.reason) << protocol;
        }
    }
    remove(path.c_str());
    rmdir(folder.c_str());
}

// Random routes and faults planted in them.
class RouteMaker {
public:
    explicit RouteMaker(unsigned seed) : random_(seed) {}

    std::string valid()
    {
        int n = pick(1, 5);
        std::vector<std::string> names;
        std::string file = std::to_string(n) + "\n";
        while ((int)names.size() < n) {
            std::string name = word();
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
        for (const std::string &name : names)
            file += name + " " + coordinate() + " " + coordinate() + "\n";
        return file + (pick(0, 1) ? "CIRCULAR\n" : "OPEN\n");
    }

    // One fault-prone change: a byte replaced, put in or taken out, or a
    // city named as the first.
    std::string broken(std::string file)
    {
        const std::string bytes = " \n\r\t-.0159az{`AZ+e";
        size_t at = (size_t)pick(0, (int)file.size());
        char byte = bytes[(size_t)pick(0, (int)bytes.size() - 1)];
        switch (pick(0, 3)) {
        case 3:
            return named_as_first(file);
        case 0:
            if (at < file.size())
                file[at] = byte;
            break;
        case 1:
            file.insert(at, 1, byte);
            break;
        default:
            if (at < file.size())
                file.erase(at, 1);
        }
        return file;
    }

    int pick(int least, int most) { return std::uniform_int_distribution<int>(least, most)(random_); }

private:
    std::mt19937 random_;

    // The file with its last line but one (a city's, where it has two)
    // begun with the first city's name.
    static std::string named_as_first(const std::string &file)
    {
        size_t second = file.find('\n') + 1, first_end = file.find(' ', second);
        size_t last = file.rfind('\n', file.size() - 2), previous = file.rfind('\n', last - 1) + 1;
        if (first_end == std::string::npos || previous <= second)
            return file;
        size_t name_end = file.find(' ', previous);
        if (name_end == std::string::npos || name_end > last)
            return file;
        return file.substr(0, previous) + file.substr(second, first_end - second) + file.substr(name_end);
    }

    // A name of 1 to 10 letters from a few, so that some repeat when broken.
    std::string word()
    {
        std::string name((size_t)(pick(0, 3) ? pick(1, 3) : 10), 'a');
        for (char &c : name)
            c = "abz"[pick(0, 2)];
        return name;
    }

    std::string coordinate()
    {
        const char *edges[] = {"0", "1000000000", "-1000000000", "1000000000.000000", "-999999999.999999", "0.000001"};
        if (pick(0, 2) == 0)
            return edges[pick(0, 5)];
        std::string whole = std::to_string(pick(0, 999999999));
        // 7 places, one past the most, now and then.
        std::string places(static_cast<size_t>(pick(0, 7)), '0');
        for (char &c : places)
            c = (char)('0' + pick(0, 9));
        return (pick(0, 1) ? "-" : "") + whole + (places.empty() ? "" : "." + places);
    }
};

TEST(KitValidatorRoute, RandomFilesAgreeWithTheReference)
{
    RouteMaker maker(20260705);
    int valid = 0, files = random_files(300);
    for (int i = 0; i < files; i++) {
        std::string file = maker.valid();
        for (int faults = maker.pick(0, 2); faults > 0; faults--)
            file = maker.broken(file);
        std::string place = route_fault(file);
        valid += place.empty();
        expect_fault_place("route", {}, file, place);
        if (HasFailure()) {
            ADD_FAILURE() << "replay: the file " << testing::PrintToString(file) << " (case " << i << ")";
            return;
        }
    }
    // Both kinds of file are among them, in numbers that test something.
    EXPECT_GT(valid, files / 6);
    EXPECT_LT(valid, files * 5 / 6);
}

} // namespace
