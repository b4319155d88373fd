// The pictures a kit check attaches: ICPC's judgeimage.svg and
// teamimage.svg, laid out as the kit's page says (the shapes' extent fitted
// into 400 x 400 with a margin of 20, y upwards, one caption line of 16
// under it each), well-formed whatever the team wrote in a caption, and
// written only with a verdict that has them. The kit's probe draws the
// team's circle and point with a caption of the team's line; circle and
// distance draw theirs on a rejection.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "checker_process.h"
#include "companions.h"
#include "reference_values.h"

namespace {

std::string checker(const std::string &name)
{
    return std::string(SPJ_KIT_CHECKERS_DIR) + "/" + name + "-icpc";
}

std::string file_or_none(const std::string &path)
{
    struct stat s;
    return stat(path.c_str(), &s) == 0 ? read_file(path) : "(none)";
}

struct Drawn {
    int status;
    std::string jury, team;  // judgeimage.svg, teamimage.svg
};

// The probe's picture of the team output `team`, in a fresh feedback folder.
Drawn draw(const std::string &team)
{
    static int runs = 0;
    const std::string dir = scratch_folder() + "/picture-" + std::to_string(runs++);
    mkdir(dir.c_str(), 0700);
    write_file(dir + "/script", "verdict picture\n");
    write_file(dir + "/empty", "");
    CheckerRun run;
    run.args = {dir + "/script", dir + "/empty", dir + "/"};
    run.input = team;
    CheckerResult r = run_program(checker("kit-probe"), run);
    return Drawn{r.exit_status, file_or_none(dir + "/judgeimage.svg"), file_or_none(dir + "/teamimage.svg")};
}

// xmllint's verdict on an SVG, and the text of its captions.
bool well_formed(const std::string &svg, std::string *captions)
{
    const std::string path = scratch_folder() + "/lint.svg";
    write_file(path, svg);
    int status = -1;
    capture("xmllint --noout '" + path + "' 2>/dev/null", &status);
    int lint = status;
    *captions = capture("xmllint --xpath \"string(//*[local-name()='text'])\" '" + path + "' 2>/dev/null", &status);
    if (!captions->empty() && captions->back() == '\n')  // xmllint's own line end
        captions->pop_back();
    return lint == 0;
}

TEST(KitPictures, LaidOutInTheProblemsCoordinates)
{
    // The unit circle and the point (1, 0): half the extent is 1, so 180
    // units a unit, centred at (200, 200).
    Drawn d = draw("0 0 1 1 0\nhello\n");
    EXPECT_EQ(d.status, 43);
    const std::string expected =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"426.00\" viewBox=\"0 0 400 426.00\">\n"
        "<rect width=\"400\" height=\"426.00\" fill=\"white\"/>\n"
        "<circle cx=\"200.00\" cy=\"200.00\" r=\"180.00\" fill=\"none\" stroke=\"#1f5fbf\" stroke-width=\"1.5\"/>\n"
        "<circle cx=\"380.00\" cy=\"200.00\" r=\"4\" fill=\"#c01010\"/>\n"
        "<text x=\"10\" y=\"422.00\" font-family=\"monospace\" font-size=\"12\">hello</text>\n"
        "</svg>\n";
    EXPECT_EQ(d.jury, expected);
    EXPECT_EQ(d.team, expected);

    // A circle of radius 2 at (10, -5) and a point on top of it, at
    // (10, -3): 90 units a unit, y upwards.
    d = draw("10 -5 2 10 -3\ntop\n");
    EXPECT_NE(d.jury.find("<circle cx=\"200.00\" cy=\"200.00\" r=\"180.00\""), std::string::npos) << d.jury;
    EXPECT_NE(d.jury.find("<circle cx=\"200.00\" cy=\"20.00\" r=\"4\""), std::string::npos) << d.jury;

    // A radius past every double is left out; the point stays.
    d = draw("0 0 1e400 3 4\nfar\n");
    EXPECT_EQ(d.jury.find("stroke=\"#1f5fbf\""), std::string::npos) << d.jury;
    EXPECT_NE(d.jury.find("<circle cx=\"200.00\" cy=\"200.00\" r=\"4\""), std::string::npos) << d.jury;
}

TEST(KitPictures, NoTeamTextBreaksTheDocument)
{
    if (!have_program("xmllint"))
        FAIL() << "needs xmllint (Debian: libxml2-utils)";
    struct Case {
        std::string caption, shown;
        const char *why;
    };
    const Case cases[] = {
        {"<b>&amp;]]></svg>", "<b>&amp;]]></svg>", "markup, an entity, a CDATA end and an end tag, as text"},
        {"\"quoted\" 'too'", "\"quoted\" 'too'", "quotes in text need no entity"},
        {"a\x01" "b\x7f" "c\x1b", "a\\x01b\\x7fc\\x1b", "control bytes, 0x7f among them, as \\xNN"},
        {"\xff\xc3 \xc0\x80", "\\xff\\xc3 \\xc0\\x80", "bytes outside well-formed UTF-8, an overlong form among them"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9", "well-formed UTF-8 stays"},
        {std::string(250, 'a'), std::string(200, 'a') + "...", "cut at 200 bytes"},
        {std::string(200, 'a'), std::string(200, 'a'), "200 bytes, whole"},
        // A character across the cut is not split into a broken sequence.
        {std::string(199, 'a') + "\xc3\xa9", std::string(199, 'a') + "\\xc3...", "a character across the cut"},
    };
    for (const Case &c : cases) {
        Drawn d = draw("0 0 1 1 0\n" + c.caption + "\n");
        std::string captions;
        EXPECT_TRUE(well_formed(d.jury, &captions)) << c.why << "\n" << d.jury;
        EXPECT_EQ(captions, c.shown) << c.why;
        EXPECT_EQ(d.team, d.jury) << c.why;
    }
}

// circle and distance draw their rejections, and nothing on an accept.
TEST(KitPictures, TheExamplesDrawTheirRejections)
{
    if (!have_program("xmllint"))
        FAIL() << "needs xmllint (Debian: libxml2-utils)";
    for (const char *name : {"circle", "distance"}) {
        const std::string from = std::string(SPJ_EXAMPLES_DIR) + "/checkers/" + name;
        for (const char *team : {"on", "off"}) {
            const std::string dir = scratch_folder() + "/" + name + "-" + team;
            mkdir(dir.c_str(), 0700);
            CheckerRun run;
            run.args = {from + "/input.txt", from + "/answer.txt", dir + "/"};
            run.input = read_file(from + "/" + team + ".txt");
            CheckerResult r = run_program(checker(name), run);
            std::string jury = file_or_none(dir + "/judgeimage.svg"), own = file_or_none(dir + "/teamimage.svg");
            if (std::string(team) == "on") {
                EXPECT_EQ(r.exit_status, 42) << name;
                EXPECT_EQ(jury, "(none)") << name;
                EXPECT_EQ(own, "(none)") << name;
                continue;
            }
            EXPECT_EQ(r.exit_status, 43) << name;
            std::string captions;
            EXPECT_TRUE(well_formed(jury, &captions)) << name << "\n" << jury;
            EXPECT_TRUE(well_formed(own, &captions)) << name << "\n" << own;
            // The jury's picture says the miss and the bound; the team's does not.
            EXPECT_NE(jury.find("beyond"), std::string::npos) << name << "\n" << jury;
            EXPECT_EQ(own.find("beyond"), std::string::npos) << name << "\n" << own;
        }
    }
}

} // namespace
