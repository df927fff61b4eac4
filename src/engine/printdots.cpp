/*
 * Keeps the print origin and scale that place every printed dot, and turns sign pictures into
 * printer boxes and lines. BeginPrintGraphic saves the scale and sets it to 2, and EndPrintGraphic
 * puts it back, so PrintDot calls belong between the two. SetPrintOrigin places the next picture,
 * GetPrintedSignSize and PrintSignFrame size and frame it, and PrintSignDots or PrintDotGrid paint
 * its dots through PrintDotAt. ResetPrintDots is registered with the engine reset layer and zeroes
 * all four values.
 */
#include "engine/printdots.h"

#include "data/printprefs.h"
#include "data/signtable.h"
#include "engine/render.h"
#include "engine/signpagedots.h"
#include "engine/signpictures.h"
#include "platform/printtarget.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

int32_t gPrintOriginX = 0;
int32_t gPrintOriginY = 0;
int32_t gPrintScale = 0;
int32_t gSavedPrintScale = 0;

void BeginPrintGraphic() {
    // The scale in force is kept so that EndPrintGraphic can restore it.
    gSavedPrintScale = gPrintScale;
    gPrintScale = 2;
}

void EndPrintGraphic() { gPrintScale = gSavedPrintScale; }

void SetPrintOrigin(int32_t x, int32_t y) {
    gPrintOriginX = x < 500 ? 500 : x;
    gPrintOriginY = y < 300 ? 300 : y;
}

void GetPrintedSignSize(int16_t sign, int32_t& width, int32_t& height) {
    // An invalid or unused sign returns at once, so the caller's width and height stand as they
    // were.
    if (!IsSignAddress(sign) || !gSignEntry[static_cast<size_t>(sign - kFirstSignAddress)].Used) return;
    const SignInfo& s = SignInfoOf(sign);
    // k is the dot pitch. For example, pitch 4, 10 columns and 15 twips per pixel give ux 30, so
    // the width is 30 x 10 x 4 rounded plus 30 rounded, which is 1230.
    const int32_t k = DotPitch(s.Zoom);
    int32_t columns = 0, rows = 0;
    SignDotExtent(sign, columns, rows);
    // The dots start one unit inside the origin; the same unit after the
    // last column and row keeps the margin alike on every side.
    const double ux = 2 * Printer().TwipsPerPixelX(), uy = 2 * Printer().TwipsPerPixelY();
    width = static_cast<int32_t>(RoundHalfEven(ux * columns * k) + RoundHalfEven(ux));
    height = static_cast<int32_t>(RoundHalfEven(uy * rows * k) + RoundHalfEven(uy));
}

void PrintSignFrame(int32_t width, int32_t height) {
    Printer().Box(gPrintOriginX - 1, gPrintOriginY - 1, gPrintOriginX + width + 1, gPrintOriginY + height + 1);
}

void PrintPoint(int32_t dx, int32_t dy) {
    Printer().FilledBox(gPrintOriginX, gPrintOriginY, gPrintOriginX + dx, gPrintOriginY + dy, gPrintGraphicalBC);
}

void PrintDot(int32_t col, int32_t row, int32_t zoom, int32_t colour) {
    if (colour == -1) colour = 0;
    PrintTarget& p = Printer();
    const PrintDotShape d = PrintDotAt(col, row, zoom, p.TwipsPerPixelX() * gPrintScale,
                                       p.TwipsPerPixelY() * gPrintScale, gPrintOriginX, gPrintOriginY);
    for (int i = 0; i < d.count; ++i) {
        const PrintRect& r = d.rects[i];
        // Zooms beyond 3 come back as a one-unit line instead of filled boxes.
        if (d.line) p.Line(r.x1, r.y1, r.x2, r.y2, colour);
        else p.FilledBox(r.x1, r.y1, r.x2, r.y2, colour);
    }
}

void PrintSignDots(int16_t k, int32_t zoom, int32_t columns, int32_t rows) {
    ForEachLitSignDot(k, [=](int32_t col, int32_t row) {
        if (col <= columns && row <= rows) PrintDot(col, row, zoom, gPrintGraphicalFC);
    });
}

void PrintDotGrid(const SignDots& dots, int32_t zoom) {
    // The grid is 0-based and PrintDot is 1-based, hence the + 1 on both axes.
    for (int32_t x = 0; x < dots.width; ++x)
        for (int32_t y = 0; y < dots.height; ++y)
            if (dots.At(x, y)) PrintDot(x + 1, y + 1, zoom, gPrintGraphicalFC);
}

void ResetPrintDots() {
    gPrintOriginX = gPrintOriginY = 0;
    gPrintScale = gSavedPrintScale = 0;
}

namespace {
const ResetRegistrar kReset("print origin", StateLayer::Engine, ResetPrintDots);
}  // namespace

}  // namespace kv
