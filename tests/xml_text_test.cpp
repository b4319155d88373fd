// testlib's XML result holds any bytes as text that parses: every byte
// value alone and UTF-8 sequences at the edges of what XML 1.0 allows,
// written by the report's escaping and read back by xmllint.
#include "companions.h"
#include "judges/testlib_report.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <vector>

namespace {

// The document write_xml_text makes of these texts, one after another with
// a mark between them, and what xmllint reads back of each; none where the
// document does not parse.
std::vector<std::string> read_back(const std::vector<std::string> &texts)
{
    const std::string path = scratch_files().feedback + "/text.xml", mark = "#@#";
    FILE *out = fopen(path.c_str(), "w");
    fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<result outcome=\"fail\">", out);
    for (const std::string &text : texts) {
        write_xml_text(out, (const unsigned char *)text.data(), text.size());
        fputs(mark.c_str(), out);
    }
    fputs("</result>\n", out);
    fclose(out);
    int status;
    std::string all = capture("xmllint --xpath 'string(/result)' '" + path + "' 2>&1", &status);
    std::vector<std::string> back;
    for (size_t at = 0, end; status == 0 && (end = all.find(mark, at)) != std::string::npos; at = end + mark.size())
        back.push_back(all.substr(at, end - at));
    EXPECT_EQ(status, 0) << "not well-formed: " << all;
    return back;
}

std::string hex_escape(unsigned char c)
{
    char text[8];
    snprintf(text, sizeof text, "\\x%02x", c);
    return text;
}

} // namespace

// Bytes that XML 1.0 allows as they are stay; every other one is written as
// \xNN; the markup characters come back as themselves.
TEST(XmlText, EveryByteParses)
{
    if (!have_program("xmllint"))
        GTEST_SKIP() << "needs xmllint (Debian: libxml2-utils)";
    std::vector<std::string> texts, expected;
    for (int c = 0; c < 256; c++) {
        texts.push_back("a" + std::string(1, (char)c) + "b");
        bool kept = (c >= 0x20 && c < 0x7F) || c == '\n' || c == '\t';
        expected.push_back("a" + (kept ? std::string(1, (char)c) : hex_escape((unsigned char)c)) + "b");
    }
    EXPECT_EQ(read_back(texts), expected);
}

TEST(XmlText, Utf8AtTheEdges)
{
    if (!have_program("xmllint"))
        GTEST_SKIP() << "needs xmllint (Debian: libxml2-utils)";
    struct Case {
        const char *name;
        std::string bytes;
        bool kept;  // well-formed and allowed: copied as it is
    };
    const std::vector<Case> cases = {
        {"U+00E9, two bytes", "\xc3\xa9", true},
        {"U+20AC, three bytes", "\xe2\x82\xac", true},
        {"U+1F600, four bytes", "\xf0\x9f\x98\x80", true},
        {"U+10FFFF, the last code point", "\xf4\x8f\xbf\xbf", true},
        {"U+FFFD", "\xef\xbf\xbd", true},
        {"an overlong slash", "\xc0\xaf", false},
        {"an overlong three-byte form", "\xe0\x80\xaf", false},
        {"a surrogate, U+D800", "\xed\xa0\x80", false},
        {"U+FFFE, not a character", "\xef\xbf\xbe", false},
        {"U+FFFF, not a character", "\xef\xbf\xbf", false},
        {"past U+10FFFF", "\xf4\x90\x80\x80", false},
        {"a lead byte cut short", "\xe2\x82", false},
        {"a continuation byte alone", "\x80", false},
    };
    std::vector<std::string> texts, expected;
    for (const Case &c : cases) {
        std::string escaped;
        for (unsigned char byte : c.bytes)
            escaped += byte >= 0x80 ? hex_escape(byte) : std::string(1, (char)byte);
        texts.push_back(c.bytes + "z");
        expected.push_back((c.kept ? c.bytes : escaped) + "z");
    }
    std::vector<std::string> back = read_back(texts);
    ASSERT_EQ(back.size(), cases.size());
    for (size_t i = 0; i < cases.size(); i++)
        EXPECT_EQ(back[i], expected[i]) << cases[i].name;
}
