// Reading printed sign pictures back from a PDF as a reader would, with
// pdfinfo and pdftoppm: a page rendered without smoothing (every pixel black
// or white), the frames of pictures of a size found on it, the dots inside a
// picture read at their middles, and the dots kivar-probe page draws for a
// stored page.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "engine/render.h"
#include "support/testutil.h"

namespace pdfpictures {

// The output of a shell command (a reader of the printout), run to its end:
// such a program ends by itself, however long a busy machine makes it take.
// The hang cap bounds only the program under test waiting for an event.
inline std::string Shell(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        const int status = pclose(p);
        if (!WIFEXITED(status)) ADD_FAILURE() << "ended abnormally: " << cmd;
    }
    return out;
}

inline int PdfPages(const std::string& pdf) {
    const std::string info = Shell("pdfinfo '" + pdf + "' 2>/dev/null");
    const size_t p = info.find("Pages:");
    return p == std::string::npos ? -1 : std::atoi(info.c_str() + p + 6);
}

// The PDF's pages are drawn from a quarter inch in (the printable area);
// a page is rendered at kDpi without smoothing.
inline constexpr int kDpi = 200;
inline constexpr double kMarginTwips = 360;
inline double Px(double twips) { return (twips + kMarginTwips) * kDpi / 1440.0; }

struct Page {
    int w = 0, h = 0;
    std::string px;
    bool Dark(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        return static_cast<unsigned char>(px[static_cast<size_t>(y * w + x)]) < 128;
    }
    // The printable area's width and height in twips.
    double Width() const { return w * 1440.0 / kDpi - 2 * kMarginTwips; }
    double Height() const { return h * 1440.0 / kDpi - 2 * kMarginTwips; }
    // The dark pixels in the margin a printer cuts, outside the printable
    // area (a pixel reaching into it by its last tenth counts as inside).
    int DarkOutsidePrintable() const {
        const int m = static_cast<int>(kMarginTwips * kDpi / 1440.0);
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x < m || y < m || x >= w - m || y >= h - m) && Dark(x, y)) ++n;
        return n;
    }
};

inline Page Render(const std::string& pdf, int page, const std::string& stem) {
    const std::string n = std::to_string(page);
    Shell("pdftoppm -gray -aa no -aaVector no -r " + std::to_string(kDpi) + " -f " + n + " -l " + n + " -singlefile '" +
          pdf + "' '" + stem + "'");
    const std::string bytes = testutil::ReadFile(stem + ".pgm");
    Page g;
    int maxval = 0, consumed = 0;
    if (std::sscanf(bytes.c_str(), "P5 %d %d %d%n", &g.w, &g.h, &maxval, &consumed) == 3)
        g.px = bytes.substr(static_cast<size_t>(consumed) + 1);
    return g;
}

using Dots = std::vector<std::string>;

inline std::string Show(const Dots& d) {
    std::string s = "\n";
    for (const std::string& r : d) s += r + "\n";
    return s;
}

// The dots kivar-probe page draws for a page, row by row.
inline Dots ProbeDots(const std::string& data, const std::string& project, int number, int address, int page,
                      bool extra) {
    std::vector<std::string> args = {"page", "--data", data, project, std::to_string(number), std::to_string(address),
                                     std::to_string(page)};
    if (extra) args.push_back("--extra");
    const testutil::ProbeResult r = testutil::RunProbe(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Dots rows;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.find_first_not_of("#.") == std::string::npos) rows.push_back(line);
    return rows;
}

// A sign's dots printed with their picture's top-left corner at (x, y)
// twips of the page: dot (c, r) at a zoom covers units p(c - 1) + 1 to pc
// of 9.6 twips (p the zoom's dot pitch); its middle is read.
inline Dots PrintedDots(const Page& g, double x, double y, int columns, int rows, int zoom) {
    const double u = 2 * 4.8, p = kv::DotPitch(zoom);
    Dots out;
    for (int r = 1; r <= rows; ++r) {
        std::string line;
        for (int c = 1; c <= columns; ++c) {
            const double cx = Px(x + u * (p * (c - 1) + (p + 1) / 2)), cy = Px(y + u * (p * (r - 1) + (p + 1) / 2));
            line += g.Dark(static_cast<int>(cx), static_cast<int>(cy)) ? '#' : '.';
        }
        out.push_back(line);
    }
    return out;
}

// A picture's printed size in twips: dots at a zoom, and one unit after
// them (as one stands before them).
inline double Size(int dots, int zoom) { return std::round(2 * 4.8 * dots * kv::DotPitch(zoom)) + std::round(2 * 4.8); }

// The frames of pictures of a size (twips) on a page: a dark outline from
// one twip before the picture's corner to one after its far one. Returns
// the pictures' corners in twips, top to bottom, left to right.
struct Corner {
    double x, y;
};
inline std::vector<Corner> Frames(const Page& g, double w, double h) {
    const int wPx = static_cast<int>((w + 2) * kDpi / 1440.0 + 0.5), hPx = static_cast<int>((h + 2) * kDpi / 1440.0 + 0.5);
    // The dark pixels of a run; a run counts when it misses at most one.
    auto darkRun = [&](int x, int y, int dx, int dy, int length) {
        int n = 0;
        for (int i = 0; i < length; ++i) n += g.Dark(x + i * dx, y + i * dy) ? 1 : 0;
        return n >= length - 1 ? n : -1;
    };
    // Two frames may touch: the bottom line of one and the sides of the next
    // make an outline too, one pixel taller. No frame starts on the bottom
    // line of one found; of outlines less than 30 twips apart the one with
    // the fewest gaps, then the one nearest the size, is the frame.
    struct Found {
        Corner at;
        int missed, off;
        int x, bottom;  // pixels
    };
    std::vector<Found> frames;
    for (int y = 0; y + hPx < g.h; ++y)
        for (int x = 0; x + wPx < g.w; ++x) {
            if (!g.Dark(x, y) || g.Dark(x - 1, y)) continue;
            if (std::any_of(frames.begin(), frames.end(),
                            [&](const Found& f) { return std::abs(f.x - x) <= 1 && f.bottom == y; }))
                continue;
            int missed = -1, off = 0, height = 0;
            for (int dw = -1; dw <= 2; ++dw)
                for (int dh = -1; dh <= 2; ++dh) {
                    const int W = wPx + dw, H = hPx + dh;
                    const int runs[] = {darkRun(x, y, 1, 0, W), darkRun(x, y, 0, 1, H), darkRun(x, y + H - 1, 1, 0, W),
                                        darkRun(x + W - 1, y, 0, 1, H)};
                    if (std::any_of(std::begin(runs), std::end(runs), [](int n) { return n < 0; })) continue;
                    const int m = 2 * W + 2 * H - (runs[0] + runs[1] + runs[2] + runs[3]);
                    const int o = std::abs(dw) + std::abs(dh);
                    if (missed < 0 || m < missed || (m == missed && o < off)) {
                        missed = m;
                        off = o;
                        height = H;
                    }
                }
            if (missed < 0) continue;
            const Found f{{x * 1440.0 / kDpi - kMarginTwips + 1, y * 1440.0 / kDpi - kMarginTwips + 1}, missed, off, x,
                          y + height - 1};
            auto near = std::find_if(frames.begin(), frames.end(), [&](const Found& e) {
                return std::abs(e.at.x - f.at.x) < 30 && std::abs(e.at.y - f.at.y) < 30;
            });
            if (near == frames.end()) frames.push_back(f);
            else if (f.missed < near->missed || (f.missed == near->missed && f.off < near->off)) *near = f;
        }
    std::vector<Corner> found;
    for (const Found& f : frames) found.push_back(f.at);
    return found;
}

}  // namespace pdfpictures
