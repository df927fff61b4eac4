/*
 * Runs the sign simulation. InitSimulation saves the current sign, page, font and shown flags, and
 * EndSimulation puts them back. SignSimulation::Show renders every page of up to three shown K4000
 * signs of one entry into page pictures through the SimulationView, and fills gSimGroups and
 * gSimNumber. Tick and ShowNext then work from those globals: Tick turns the pages and resends the
 * destination, and ShowNext moves to the next entry. Stop ends a run, and ResetSimulation clears
 * all of this module's state.
 */
#include "app/simulation.h"

#include "app/commandtarget.h"
#include "app/screenentry.h"

#include "app/doccommands.h"
#include "app/headstate.h"
#include "app/serialsend.h"
#include "data/charmap.h"
#include "data/destlist.h"
#include "data/fieldtext.h"
#include "data/fontlist.h"
#include "data/ini.h"
#include "data/language.h"
#include "data/records.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "engine/pageload.h"
#include "engine/routenumber.h"
#include "engine/signview.h"
#include "platform/clock.h"
#include "platform/reset.h"
#include "platform/host.h"
#include "platform/vb.h"

namespace kv {

int16_t gSimNumber = 0;
int16_t gSimPictureCount = 0;
std::string gSimCaption;
int16_t gSimStopSending = kFalse;
std::array<SimGroup, kSimGroups> gSimGroups{};
int16_t gSimGroupCount = 0;

namespace {

// Tick measures elapsed time as differences of this clock against the entry's change time, so a
// change to the wall clock does not move page turns.
double Now() { return MonotonicSeconds(); }

// What the simulation puts back at its end.
struct SavedState {
    int16_t sign = 0;
    int16_t page = 1;
    std::string font;  // the current font: the rendering loads others
    std::array<int16_t, kSignCount> shown{};
};
// Written by InitSimulation, read by EndSimulation, and emptied by ResetSimulation.
SavedState gSaved;

bool DestListActive() { return gDestListActive != 0; }

int16_t LastActiveNumber() { return LastUsedNumber(DestListActive() ? DestList : ExtraList); }

int ActiveLimit() { return DestListActive() ? kDestCount : kExtraCount; }

// The range check comes before ActiveAt, so numbers below 0 or past the active list's limit give
// false without indexing the list.
bool HasText(int n) { return n >= 0 && n < ActiveLimit() && !ActiveAt(n).Text.empty(); }

// The first three graphic signs are shown; later ones are not.
void ShowFirstGraphicSigns() {
    // K4000 signs are counted in address order, and other models are left alone. With K4000 signs
    // at addresses 2, 5, 7 and 9, the signs at 2, 5 and 7 are shown and the one at 9 is not.
    int graphic = 0;
    for (int a = kFirstSignAddress; a <= kLastSignAddress; ++a) {
        SignInfo& s = SignInfoOf(a);
        if (s.Model != "K4000") continue;
        s.Shown = VbBool(++graphic <= kSimGroups);
    }
}

}  // namespace

int16_t FirstSimulatedEntry() {
    if (LastActiveNumber() == 0) return 0;
    const int16_t current = WhatCommandActsOn(EntryCommand::Simulation).entry;
    if (HasText(current)) return current;
    // Entry 0 is skipped: the search starts from 1.
    for (int n = 1; n < ActiveLimit(); ++n)
        if (HasText(n)) return static_cast<int16_t>(n);
    return 0;
}

int16_t NextSimulatedEntry() {
    const int last = LastActiveNumber();
    // The search starts after gSimNumber and wraps to 1 past the last used number. The bound of
    // last+2 steps makes it end even when gSimNumber is 0 or past the last number. Example: last
    // 5, gSimNumber 3, text only at 1 and 3: k = 4, 5, 1, which gives 1. With text only at 3: k =
    // 4, 5, 1, 2, 3, which gives 0.
    int k = gSimNumber + 1;
    for (int steps = 0; steps <= last + 1; ++steps, ++k) {
        if (k > last) k = 1;
        if (k == gSimNumber) return 0;
        if (HasText(k)) return static_cast<int16_t>(k);
    }
    return 0;
}

void InitSimulation() {
    gSaved.sign = gCurrentSign;
    gSaved.page = gCurrentPage;
    gSaved.font = gCurrentFontCode;
    for (int i = 0; i < kSignCount; ++i) gSaved.shown[static_cast<size_t>(i)] = gSignInfo[static_cast<size_t>(i)].Shown;
    gSimCaption = LangText("S3101");
    // A "0" from the language table falls back to the built-in caption.
    if (gSimCaption == "0") gSimCaption = "Sign simulation: Dest XXX";
    // Only the value "1" stops the sending; any other value keeps it on.
    gSimStopSending = VbBool(IniGetValue(gSettingsFile, "Generell", "StopSendDataToPortWhileSimulating", kIniOpenClose) == "1");
}

int16_t EndSimulation() {
    for (int i = 0; i < kSignCount; ++i) gSignInfo[static_cast<size_t>(i)].Shown = gSaved.shown[static_cast<size_t>(i)];
    gCurrentSign = gSaved.sign;
    SetPage(gSaved.page);
    // The font is reloaded only when one was saved and the rendering left a different one current;
    // both the character map and the font lookup follow it.
    if (!gSaved.font.empty() && gSaved.font != gCurrentFontCode) {
        ReadCharMap(gSaved.font);
        FindFontByChar(gSaved.font);
    }
    return gSaved.page;
}

void SimulatedPicturesSettled() { ForgetPicturesAsTheyHold(); }

SignSimulation::SignSimulation(SimulationView& view) : view_(view) {}

SignSimulation::~SignSimulation() = default;

bool SignSimulation::Show(int16_t n) {
    gSimNumber = n;
    gSimPictureCount = 0;
    ShowFirstGraphicSigns();
    view_.LayoutSignPictures();
    view_.LayoutSignPictures();

    const DestRecord& record = ActiveAt(n);
    const std::string text = record.Text;
    // Tick turns pages by this interval.
    changeTime_ = record.ChangeTime;

    view_.LoadWindow();
    view_.HideMainWindow();

    // Every page of the shown graphic signs, at most three, into a picture
    // of its own, each rendered on the picture its sign has.
    gSimGroupCount = 0;
    gSimGroups = {};
    // The loop sets the picture index for each sign it renders, so the index is saved here and
    // restored after the loop.
    const int16_t pictureIndex = gCurrentPictureIndex;
    for (int a = kFirstSignAddress; a <= kLastSignAddress && gSimGroupCount < kSimGroups; ++a) {
        const SignInfo& s = SignInfoOf(a);
        if (!s.Shown || s.Model != "K4000") continue;
        // A slot is used even when the sign has no section. Such a group keeps First 0 and
        // PageCount 0, so the front and turning steps skip it.
        SimGroup& g = gSimGroups[static_cast<size_t>(gSimGroupCount)];
        g.Address = static_cast<int16_t>(a);
        const std::string section = GetSignText(text, g.Address);
        if (!section.empty()) {
            g.PageCount = CountHashMarks(section);
            // A group's pages take consecutive picture indices. Example: a first sign with 2 pages
            // gets pictures 1 and 2 (First = Front = 1, Last = 2); a second sign with 3 pages then
            // gets 3 to 5.
            g.First = g.Front = static_cast<int16_t>(gSimPictureCount + 1);
            for (int16_t p = 1; p <= g.PageCount; ++p) {
                int16_t page = p, multi = 0;
                const std::string data = GetSignRow(DestListActive(), n, g.Address, page, multi);
                gCurrentSign = g.Address;
                gCurrentPictureIndex = s.GraphicIndex;
                ParseSignMarkupFrom(data, section, p);
                const RouteNumberDrawnOf route(DestListActive(), n);
                ShowSign(false, false);
                ++gSimPictureCount;
                // The copy is taken from the sign's picture as ShowSign has just painted it, so
                // this step must come after ShowSign.
                view_.AddPagePicture(gSimPictureCount, gSimGroupCount, g.Address);
            }
            g.Last = gSimPictureCount;
        }
        ++gSimGroupCount;
    }
    gCurrentPictureIndex = pictureIndex;

    view_.ShowWindow(ReplaceStringNext(gSimCaption, "XXX", std::to_string(n)));
    // The window is unloaded again by Stop when the entry rendered no page.
    if (gSimPictureCount == 0) {
        Stop();
        return false;
    }
    for (int16_t i = 0; i < gSimGroupCount; ++i)
        if (gSimGroups[static_cast<size_t>(i)].First > 0) view_.BringToFront(gSimGroups[static_cast<size_t>(i)].First);
    view_.ShowTextCursor(false);
    start_ = Now();
    goOn_ = true;
    return true;
}

void SignSimulation::Tick() {
    if (!goOn_) return;
    // The send is pumped without waiting. Once it has stopped going, its report is taken and the
    // send is dropped; a failure is shown only once for each SignSimulation object.
    if (send_ && send_->Pump(0) != DestSend::State::Going) {
        const std::string report = send_->Report();
        send_.reset();
        if (!report.empty() && !sendFailShown_) {
            sendFailShown_ = true;
            MsgBox(report, vbExclamation);
        }
    }
    // Only a committed destination goes out: the refusal of one that is
    // not would come up again in every pass.
    if (!send_ && goOn_ && DestListActive() && !gSimStopSending && !DestAt(gSimNumber).SignData.empty()) {
        send_ = StartDestSend(gSimNumber);
        if (send_) send_->Pump(0);
    }
    if (!goOn_) return;
    const double now = Now();
    if (now - start_ < changeTime_) return;
    start_ = now;
    for (int16_t i = 0; i < gSimGroupCount; ++i) {
        SimGroup& g = gSimGroups[static_cast<size_t>(i)];
        if (g.PageCount <= 1) continue;
        // The front page wraps within its group: with First 3 and Last 5, the front goes 3, 4, 5,
        // 3.
        g.Front = g.Front >= g.Last ? g.First : static_cast<int16_t>(g.Front + 1);
        view_.BringToFront(g.Front);
    }
}

bool SignSimulation::ShowNext() {
    // The loop stops even when no next entry is found.
    goOn_ = false;
    const int16_t k = NextSimulatedEntry();
    if (k == 0) return false;
    // The old pictures go first, since Show numbers the new ones from 1 again.
    view_.RemovePagePictures();
    return Show(k);
}

void SignSimulation::Stop() {
    goOn_ = false;
    send_.reset();
    view_.ShowTextCursor(true);
    for (int16_t i = 0; i < gSimGroupCount; ++i) view_.ClearSignPicture(gSimGroups[static_cast<size_t>(i)].Address);
    view_.UnloadWindow();
    gSimPictureCount = 0;
}

void ResetSimulation() {
    gSimNumber = 0;
    gSimPictureCount = 0;
    gSimCaption.clear();
    gSimStopSending = kFalse;
    gSimGroups = {};
    gSimGroupCount = 0;
    gSaved = SavedState{};
}

namespace {
// ResetSimulation is registered in the app state layer under this name.
const ResetRegistrar kReset("sign simulation", StateLayer::App, ResetSimulation);
}  // namespace

}  // namespace kv
