// What a Save reads off the shown signs before it plans anything: for each
// shown sign, what its editor holds and what the Save does with it (nothing,
// keep the page as loaded, or write what it shows), and the page it would
// write, encoded. The sign pictures' edit states are taken in hand one after
// another for it, without the window: nothing is painted and no event is
// handled meanwhile; the picture that was in hand comes back at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/screenentry.h"
#include "app/shownsigns.h"

namespace kv {

// A page as the Save stores it: its markup, its bytes, and for a graphic
// sign the inverted text of it (the page copied whole from another record
// takes that record's; else what the picture shows inverted, or its bytes).
struct PageToStore {
    std::string markup, data;
    std::optional<std::string> inverted;
};

// What a Save does with one shown sign.
struct SignStore {
    int16_t address = 0;
    Road road = Road::None;
    ShownWrite what = ShownWrite::None;
    // What the sign shows is nothing (and no tool hands it over): the page
    // goes.
    bool empty = false;
    // The editor holds an edit no Save stored.
    bool edited = false;
    // Where it writes what it shows: the page; where it keeps the page as
    // loaded: the page's number and bytes (`page.data`).
    PageToStore page;
    int16_t keepPage = 0;
    // What the editor holds once read (a graphic page's rows tidied).
    std::string content;
};

// What a Save stores into, and with what: page `at.page` of entry `at`,
// a destination under `code`, with `changeTime` (its page marks too) and
// `blackout`. `route`: the route number the route-number sign and the
// route number kept per destination take; none: they keep the entry's.
// The window's Save takes all of it from the window (the entry named, the
// page shown, its boxes and the route-number box, whose editor decides
// what the route-number sign stores); a tool's Save names its own entry
// and page and hands the route number over (`window` false), and the
// window's named entry, page and boxes are not read.
struct SaveTarget {
    EntryPage at;
    std::string code;
    int16_t changeTime = 3;
    bool blackout = false;
    std::optional<std::string> route;
    bool window = true;
};

// Every shown sign, address 16 down to 2, read from its editor: the sign
// the picture import imports into alone while it runs; an extra text holds
// no route number. `anyShown`: a sign is shown at all.
std::vector<SignStore> ReadShownSigns(int16_t current, bool& anyShown, const SaveTarget& target);

// The edit states of the sign pictures taken in hand one after another,
// without the window; the picture that was in hand comes back at the end.
class PicturesInHand {
public:
    PicturesInHand();
    ~PicturesInHand();
    PicturesInHand(const PicturesInHand&) = delete;
    PicturesInHand& operator=(const PicturesInHand&) = delete;
    void Take(int16_t picture);

private:
    int16_t home_, inHand_;
};

}  // namespace kv
