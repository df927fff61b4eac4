// The inverted-text store: every record keeps in AltText, laid out like its
// SignData, the bytes of the inverted version of each page. gAltBuffer
// carries the current page's inverted bytes between the invert command, the
// painting of the page and the commit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kv {

struct DestRecord;

extern std::string gAltBuffer;
extern int16_t gAltBufferChanged;  // -1: gAltBuffer came from the invert command and is not stored yet
// The current page holds a graphic; kept by the page loader and the graphic tools.
extern int16_t gHasGraphic;

// gAltBuffer := page `page` of sign `address` from the AltText of record
// `index` of the destinations or of the extra texts ("" when it has none,
// and for a page that shows a graphic). A store of one page gives it on
// every page; the page shown is not changed.
void InvertLoadBufferOf(bool destination, int16_t index, int16_t address, int16_t page);
std::string InvertGetExtraSegment(int16_t index, int16_t& n, int16_t& multi);
std::string InvertNthSegment(int16_t n, const std::string& content);
// At commit: stores the inverted text the page's picture shows (gAltBuffer
// while the page shows a graphic), else the page's own bytes `text`, into
// the current record's AltText, at `page` (the page SignData took;
// gCurrentPage when 0). gAltBuffer keeps what the picture shows.
void InvertApply(const std::string& text, int16_t page = 0);
// The same with the inverted text given (a page copied whole from another
// record takes that record's).
void InvertStorePage(const std::string& value, int16_t page);
void InvertStoreDest(int16_t index, int16_t address, int16_t n, const std::string& value);
void InvertStoreExtra(int16_t index, int16_t address, int16_t n, const std::string& value);
void InvertStoreExtraSimple(int16_t index, int16_t n, const std::string& value);
// After a commit wrote a sign's page: a record that keeps an inverted-text
// store has there as many pages of the sign as its SignData has, page for
// page. A page the store lacks (or the sign's whole section) is taken from
// SignData; pages beyond SignData's go. With mirror (signs that cannot be
// inverted: text and route-number signs) the store's section becomes a copy
// of SignData's.
void InvertKeepPages(bool destination, int16_t index, int16_t address, bool mirror);
void InvertRemoveCurrent();

// The same on a record (a copy a plan computes on): `sections` tells
// whether it keeps per-sign sections (destinations, and extra texts while
// they are kept per sign); `address` and `page` name the page; the page
// marks take `time`.
void InvertStorePageIn(DestRecord& r, bool sections, int16_t address, int16_t page, const std::string& value,
                       int16_t time);
void InvertKeepPagesIn(DestRecord& r, bool sections, int16_t address, bool mirror);
void InvertRemovePageIn(DestRecord& r, bool sections, int16_t address, int16_t page);
// What a commit stores as the inverted text of a page whose bytes are
// `text`: the inverted text the page's picture shows, else `text`.
std::string InvertedPageToStore(const std::string& text);
void InvertRemoveDest(int16_t index, int16_t address, int16_t n);
void InvertRemoveExtraPart(int16_t index, int16_t address, int16_t n);
void InvertRemoveExtra(int16_t index, int16_t n);
// Clears gAltBufferChanged, lets the page parser rebuild the edit state from
// gAltBuffer (see SetInvertReparseHook), then empties gAltBuffer.
void InvertResetBuffer();
// The page parser of the engine, called by InvertResetBuffer with gAltBuffer.
void SetInvertReparseHook(std::function<void(const std::string&)> hook);

void ResetInvertedStore();

}  // namespace kv
