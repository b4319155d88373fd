#ifndef SPJ_KIT_PICTURE_H
#define SPJ_KIT_PICTURE_H

#include <math.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "spj/kit/real.h"
#include "spj/protocol/text.h"

// A picture a check draws for the jury or the team, in the problem's own
// coordinates: circles, segments, points and labels, fitted into a square
// SVG with y upwards. A label's text is written as XML character data, every
// byte that XML does not allow shown as \xNN and cut at picture_label_most
// bytes, so that no text, the team's included, can break the document; the
// number of shapes is bounded, so that a picture stays small.

namespace spj {

// A coordinate as the nearest double; NAN where the arithmetic cannot say,
// so that a drawing never changes a verdict.
inline double picture_double(const real &v)
{
    try {
        return v.to_double();
    } catch (const arithmetic_limit &) {
        return NAN;
    }
}

const size_t picture_shapes_most = 2000;
const size_t picture_label_most = 200;

enum class ink { jury, team, miss };

class picture {
public:
    void circle(const real &x, const real &y, const real &r, ink colour = ink::jury)
    {
        add(shape{shape::circle_shape, colour, picture_double(x), picture_double(y), picture_double(r), 0, ""});
    }
    void segment(const real &x1, const real &y1, const real &x2, const real &y2, ink colour = ink::jury)
    {
        add(shape{shape::segment_shape, colour, picture_double(x1), picture_double(y1), picture_double(x2),
                    picture_double(y2), ""});
    }
    void point(const real &x, const real &y, ink colour = ink::team)
    {
        add(shape{shape::point_shape, colour, picture_double(x), picture_double(y), 0, 0, ""});
    }
    // A line of text at the picture's foot, under the one before.
    void caption(const std::string &text) { add(shape{shape::caption_shape, ink::jury, 0, 0, 0, 0, text}); }

    bool empty() const { return shapes_.empty(); }
    std::string svg() const;

private:
    struct shape {
        enum kind_t { circle_shape, segment_shape, point_shape, caption_shape } kind;
        ink colour;
        double a, b, c, d;
        std::string text;
    };
    std::vector<shape> shapes_;

    void add(const shape &s)
    {
        bool finite = isfinite(s.a) && isfinite(s.b) && isfinite(s.c) && isfinite(s.d);
        if (finite && shapes_.size() < picture_shapes_most)
            shapes_.push_back(s);
    }
};

// Text as XML character data: markup characters as entities, bytes XML 1.0
// does not allow (control bytes, bytes outside well-formed UTF-8) as \xNN.
inline std::string picture_text(const std::string &text)
{
    std::string out;
    size_t length = text.size() < picture_label_most ? text.size() : picture_label_most;
    const unsigned char *p = (const unsigned char *)text.data();
    for (size_t i = 0; i < length;) {
        unsigned char c = p[i];
        const char *entity = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : nullptr;
        int run = c >= 0x80 ? xml_utf8_length(p + i, length - i) : 0;
        if (entity) {
            out += entity;
            i++;
        } else if (c >= 0x20 && c < 0x7F) {
            out += (char)c;
            i++;
        } else if (run > 0) {
            out.append(text, i, (size_t)run);
            i += (size_t)run;
        } else {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
            i++;
        }
    }
    if (text.size() > picture_label_most)
        out += "...";
    return out;
}

inline std::string picture_number(double v)
{
    char text[32];
    snprintf(text, sizeof text, "%.2f", v);
    return text;
}

inline const char *picture_ink(ink colour)
{
    return colour == ink::jury ? "#1f5fbf" : colour == ink::team ? "#d07000" : "#c01010";
}

// The SVG: the shapes' extent, with a margin, fitted into 400 x 400 units,
// the captions under it.
inline std::string picture::svg() const
{
    const double side = 400, margin = 20, caption_height = 16;
    double low_x = INFINITY, high_x = -INFINITY, low_y = INFINITY, high_y = -INFINITY;
    size_t captions = 0;
    auto extend = [&](double x, double y, double r) {
        low_x = fmin(low_x, x - r), high_x = fmax(high_x, x + r);
        low_y = fmin(low_y, y - r), high_y = fmax(high_y, y + r);
    };
    for (const shape &s : shapes_) {
        if (s.kind == shape::circle_shape)
            extend(s.a, s.b, fabs(s.c));
        else if (s.kind == shape::segment_shape)
            extend(s.a, s.b, 0), extend(s.c, s.d, 0);
        else if (s.kind == shape::point_shape)
            extend(s.a, s.b, 0);
        else
            captions++;
    }
    if (!(low_x <= high_x))
        low_x = high_x = low_y = high_y = 0;
    // The scale of the larger extent, in doubles that stay finite for any
    // finite extent; a lone point is drawn at the middle.
    double half_x = high_x / 2 - low_x / 2, half_y = high_y / 2 - low_y / 2;
    double half = fmax(half_x, half_y), mid_x = low_x / 2 + high_x / 2, mid_y = low_y / 2 + high_y / 2;
    double scale = half > 0 ? (side / 2 - margin) / half : 1;
    if (!isfinite(scale))
        scale = 1;
    auto to_x = [&](double x) { return side / 2 + (x / 2 - mid_x / 2) * 2 * scale; };
    auto to_y = [&](double y) { return side / 2 - (y / 2 - mid_y / 2) * 2 * scale; };
    auto clamp = [](double v) { return fmax(-1e6, fmin(1e6, v)); };

    double height = side + caption_height * (double)captions + (captions ? margin / 2 : 0);
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"" + picture_number(height) +
                      "\" viewBox=\"0 0 400 " + picture_number(height) + "\">\n";
    out += "<rect width=\"400\" height=\"" + picture_number(height) + "\" fill=\"white\"/>\n";
    double caption_y = side + margin / 2;
    for (const shape &s : shapes_) {
        std::string ink_text = picture_ink(s.colour);
        if (s.kind == shape::circle_shape) {
            out += "<circle cx=\"" + picture_number(clamp(to_x(s.a))) + "\" cy=\"" + picture_number(clamp(to_y(s.b))) +
                   "\" r=\"" + picture_number(clamp(fabs(s.c) * scale)) + "\" fill=\"none\" stroke=\"" + ink_text +
                   "\" stroke-width=\"1.5\"/>\n";
        } else if (s.kind == shape::segment_shape) {
            out += "<line x1=\"" + picture_number(clamp(to_x(s.a))) + "\" y1=\"" + picture_number(clamp(to_y(s.b))) +
                   "\" x2=\"" + picture_number(clamp(to_x(s.c))) + "\" y2=\"" + picture_number(clamp(to_y(s.d))) +
                   "\" stroke=\"" + ink_text + "\" stroke-width=\"1.5\"/>\n";
        } else if (s.kind == shape::point_shape) {
            out += "<circle cx=\"" + picture_number(clamp(to_x(s.a))) + "\" cy=\"" + picture_number(clamp(to_y(s.b))) +
                   "\" r=\"4\" fill=\"" + ink_text + "\"/>\n";
        } else {
            caption_y += caption_height;
            out += "<text x=\"10\" y=\"" + picture_number(caption_y - 4) +
                   "\" font-family=\"monospace\" font-size=\"12\">" + picture_text(s.text) + "</text>\n";
        }
    }
    out += "</svg>\n";
    return out;
}

// The pictures a check attaches, written with its verdict where the
// protocol has a place for them (the ICPC feedback folder).
struct attached_pictures {
    std::string jury, team;
};
inline attached_pictures pictures_attached;

} // namespace spj

#endif
