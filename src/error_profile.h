#ifndef ERROR_PROFILE_H
#define ERROR_PROFILE_H

#include <math.h>
#include <stdio.h>

#include "explanation.h"

// The error profile of an answer as a self-contained SVG picture: the
// position of each value read across, its error as a share of its bound up a
// logarithmic axis, the line where the error equals the bound, accepted and
// rejected values in marks of their own.

const double profile_width = 960, profile_height = 550;
const double plot_left = 90, plot_right = 930, plot_top = 100, plot_bottom = 480;

// Text for an SVG document: escaped as a token is, then XML's own characters.
inline void write_xml_text(FILE *out, const char *text)
{
    for (; *text; text++) {
        if (*text == '&')
            fputs("&amp;", out);
        else if (*text == '<')
            fputs("&lt;", out);
        else if (*text == '>')
            fputs("&gt;", out);
        else if (*text == '"')
            fputs("&quot;", out);
        else
            fputc(*text, out);
    }
}

// The decades the vertical axis spans: from 10^low to 10^high.
struct profile_scale {
    int low, high;
};

inline profile_scale profile_scale_of(const explanation *e)
{
    profile_scale scale = {-6, 1};
    for (int position = 0; position < e->rows_read; position++) {
        const explanation_row &row = e->rows[position];
        if (row.read != 1 || !isfinite(row.value) || row.share <= 0)
            continue;
        double decade = log10(row.share);
        if (decade < scale.low)
            scale.low = (int)floor(decade);
        if (decade > scale.high)
            scale.high = (int)ceil(decade);
    }
    return scale;
}

inline double profile_x(int position)
{
    return plot_left + (position + 0.5) * (plot_right - plot_left) / answer_count;
}

// Exact values sit on the floor, a band below the lowest decade.
const double exact_band = 28;

inline double profile_y(double decade, profile_scale scale)
{
    return plot_bottom - exact_band - (decade - scale.low) * (plot_bottom - exact_band - plot_top) / (scale.high - scale.low);
}

// Where a value's mark goes: exact values on the floor, NaN and infinities
// above the plot.
inline double profile_mark_y(const explanation_row &row, profile_scale scale)
{
    if (!isfinite(row.value))
        return plot_top - 14;
    if (row.share <= 0)
        return plot_bottom - 6;
    return profile_y(log10(row.share), scale);
}

inline void write_profile_axes(FILE *out, profile_scale scale)
{
    fprintf(out, "<rect class=\"plot\" x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\"/>\n", plot_left, plot_top,
            plot_right - plot_left, plot_bottom - plot_top);
    int step = (scale.high - scale.low + 11) / 12;
    for (int decade = scale.low; decade <= scale.high; decade += step) {
        double y = profile_y(decade, scale);
        fprintf(out, "<line class=\"grid\" x1=\"%g\" y1=\"%.2f\" x2=\"%g\" y2=\"%.2f\"/>\n", plot_left, y, plot_right,
                y);
        fprintf(out, "<text class=\"tick\" x=\"%g\" y=\"%.2f\" text-anchor=\"end\">1e%d</text>\n", plot_left - 8,
                y + 4, decade);
    }
    fprintf(out, "<text class=\"tick\" x=\"%g\" y=\"%g\" text-anchor=\"end\">exact</text>\n", plot_left - 8,
            plot_bottom - 2);
    fprintf(out, "<text class=\"tick\" x=\"%g\" y=\"%g\" text-anchor=\"end\">NaN, inf</text>\n", plot_left - 8,
            plot_top - 10);
    for (int position = 0; position < answer_count; position += 20) {
        double x = profile_x(position);
        fprintf(out, "<line class=\"grid\" x1=\"%.2f\" y1=\"%g\" x2=\"%.2f\" y2=\"%g\"/>\n", x, plot_top, x,
                plot_bottom);
        fprintf(out, "<text class=\"tick\" x=\"%.2f\" y=\"%g\" text-anchor=\"middle\">%d</text>\n", x,
                plot_bottom + 18, position);
    }
    double bound = profile_y(0, scale);
    fprintf(out, "<line class=\"bound\" x1=\"%g\" y1=\"%.2f\" x2=\"%g\" y2=\"%.2f\"/>\n", plot_left, bound, plot_right,
            bound);
    fprintf(out, "<text class=\"label\" x=\"%g\" y=\"%g\" text-anchor=\"middle\">position</text>\n",
            (plot_left + plot_right) / 2, plot_bottom + 40);
    fprintf(out,
            "<text class=\"label\" transform=\"translate(24 %g) rotate(-90)\" text-anchor=\"middle\">"
            "error / bound (logarithmic)</text>\n",
            (plot_top + plot_bottom) / 2);
}

inline void write_profile_title(FILE *out, const explanation *e)
{
    char title[160];
    if (explanation_accepted(e))
        snprintf(title, sizeof title, "AC: all %d values are within tolerance", answer_count);
    else if (row_is_end_of_input(e->rows[e->result.accepted]))
        snprintf(title, sizeof title, "WA: the input ended after %d values", e->result.accepted);
    else
        snprintf(title, sizeof title, "WA: first rejected value %d of %d (position %d)", e->result.accepted + 1,
                 answer_count, e->result.accepted);
    fputs("<title>Error profile. ", out);
    write_xml_text(out, title);
    fputs("</title>\n", out);
    fprintf(out, "<text class=\"title\" x=\"%g\" y=\"32\">", plot_left);
    write_xml_text(out, title);
    fputs("</text>\n", out);
    int values = 0;
    for (int position = 0; position < e->rows_read; position++)
        values += e->rows[position].read == 1;
    fprintf(out, "<text class=\"subtitle\" x=\"%g\" y=\"56\">%d values read</text>\n", plot_left, values);
}

inline void write_profile_legend(FILE *out)
{
    double x = plot_right - 330, y = 52;
    fprintf(out, "<g class=\"legend\">\n");
    fprintf(out, "<circle class=\"accepted key\" cx=\"%g\" cy=\"%g\" r=\"3\"/>\n", x, y);
    fprintf(out, "<text class=\"label\" x=\"%g\" y=\"%g\">accepted</text>\n", x + 10, y + 4);
    fprintf(out, "<circle class=\"rejected key\" cx=\"%g\" cy=\"%g\" r=\"5\"/>\n", x + 95, y);
    fprintf(out, "<text class=\"label\" x=\"%g\" y=\"%g\">rejected</text>\n", x + 105, y + 4);
    fprintf(out, "<line class=\"bound\" x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\"/>\n", x + 185, y, x + 215, y);
    fprintf(out, "<text class=\"label\" x=\"%g\" y=\"%g\">error = bound</text>\n", x + 222, y + 4);
    fprintf(out, "</g>\n");
}

inline void write_profile_mark(FILE *out, int position, const explanation_row &row, profile_scale scale)
{
    char token[4 * token_keep + 1], share[40];
    escape_bytes(row.token.text, (size_t)row.token.kept, token, sizeof token);
    format_share(row, share, sizeof share);
    fprintf(out, "<circle class=\"%s\" id=\"value-%d\" cx=\"%.2f\" cy=\"%.2f\" r=\"%d\"><title>position %d: ",
            row.accepted ? "accepted" : "rejected", position, profile_x(position), profile_mark_y(row, scale),
            row.accepted ? 3 : 5, position);
    write_xml_text(out, token);
    fprintf(out, ", error/bound %s, %s</title></circle>\n", share, row_result(row));
}

inline void write_error_profile(FILE *out, const explanation *e)
{
    profile_scale scale = profile_scale_of(e);
    fprintf(out,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" viewBox=\"0 0 %g %g\">\n",
            profile_width, profile_height, profile_width, profile_height);
    fputs("<style>\n"
          "text { font-family: sans-serif; fill: #222; }\n"
          ".title { font-size: 18px; font-weight: bold; }\n"
          ".subtitle, .label { font-size: 13px; }\n"
          ".tick { font-size: 11px; fill: #555; }\n"
          ".plot { fill: #fbfbfb; stroke: #888; }\n"
          ".grid { stroke: #e2e2e2; }\n"
          ".bound { stroke: #c0392b; stroke-width: 1.5; stroke-dasharray: 6 4; }\n"
          ".accepted { fill: #2471a3; }\n"
          ".rejected { fill: #e74c3c; stroke: #7b241c; }\n"
          "</style>\n",
          out);
    fprintf(out, "<rect width=\"%g\" height=\"%g\" fill=\"#ffffff\"/>\n", profile_width, profile_height);
    write_profile_title(out, e);
    write_profile_legend(out);
    write_profile_axes(out, scale);
    for (int position = 0; position < e->rows_read; position++)
        if (e->rows[position].read == 1)
            write_profile_mark(out, position, e->rows[position], scale);
    fputs("</svg>\n", out);
}

#endif
