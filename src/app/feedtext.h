// Feeding a text into a sign as if it were typed, then storing it: the text
// import commits it as the Save-and-new button does (the window goes on),
// route-number generation into an entry and page of its own while the
// window stays on its entry.
#pragma once

#include <cstdint>
#include <string>

#include "app/commit.h"

namespace kv {

class PlanRun;

// 2 while characters are fed, else 0; the editor's character insertion reads it.
extern int16_t gFeedMode;

// A route-number sign (`sign` its address) gets the text in the route-number
// box; any other sign (also sign 0: the active one) gets it key by key
// through the main window's key handler, typed as text whatever mode the
// editor is in (it stays in its mode). Then Save-and-new commits; the
// entry keeps its own change time and blackout (a new one gets the default
// time and blackout off). Pending window events run before and after; a
// feed asked for while one runs is ignored. `unused` is not read.
// With `noEmptyPage`, a sign left holding no character (the text was empty,
// or the sign took none of it) stores nothing: no empty page, no empty
// entry. With a run, the Save's plan is asked through it (the tool's run:
// its Yes to all and No to all), so that a row that writes what the page
// holds, or only adds a page, asks nothing; without one nothing is asked.
// True when the feed committed (with a run: when the entry was stored).
bool SkrivTextISkylt(const std::string& text, int16_t unused, int16_t& sign, bool noEmptyPage = false,
                     PlanRun* run = nullptr);
// The same for a tool that stores into entries of its own while the window
// stays on its entry (route-number generation): the text typed into `sign`
// (a route-number sign takes it as its route number) is stored into the
// target through SaveInto, its plan asked through the run; the sign then
// starts empty for the next text. Nothing of the window (the entry named,
// the page, the boxes, the route-number box) is read or changed. True when
// the text was stored.
bool FeedTextInto(const ToolTarget& target, const std::string& text, int16_t sign, PlanRun& run);
// True while the text is being handed over (before the commit starts).
bool FeedingText();
// True while a feed runs, its commit included. The tool that feeds names
// each entry it writes itself: the commit's search for the next free
// number then says nothing when it finds none.
bool FeedRunning();

// One fed character through the key handler of the active sign: the text
// sign's strip in the text-sign line mode, else the graphic sign's picture.
// A character the sign did not take (its font has no such character, the
// sign is full) is noted.
void TypeFedCharacter(int16_t code);
// The characters of the last feed that the sign did not take, in the order
// they were fed.
const std::string& FedCharactersLeftOut();

void ResetFeedText();

}  // namespace kv
