// The route-number fields of a generated project, typed as a user types
// them: Tools > Programmed route numbers on an empty first page of SIGN01
// (the route-number dialog answered with the destination's route number, in
// the font it offers), then the page's text key by key, stored as a Save
// stores a graphic sign's page: its markup into Text, its bytes into
// SignData. So the project's pages agree with themselves, as the program's do.
#include "gen_routes.h"

#include <cstdio>
#include <string>

#include "app/signkeys.h"
#include "data/charmap.h"
#include "data/records.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "engine/alignment.h"
#include "engine/defaultdest.h"
#include "engine/dotlayers.h"
#include "engine/editorslots.h"
#include "engine/editorview.h"
#include "engine/markup.h"
#include "engine/routenodialog.h"
#include "engine/routenumber.h"
#include "engine/signcommands.h"
#include "platform/host.h"
#include "platform/ports.h"
#include "platform/vb.h"
#include "probe_data.h"

namespace {

// The page's text beside the route number: a font in which "Route 9999
// stop 1" fits beside the field on a sign 112 dots wide.
constexpr const char* kTextFont = "1";

// The window the keys go to: the cursor runs, so every key counts; the
// route-number dialog takes the route number it is given, with OK.
class TypingWindow : public kv::EditorControls, public kv::UiHost {
public:
    TypingWindow() {
        kv::InstallPorts(this);
        kv::SetUiHost(this);
    }
    ~TypingWindow() override {
        kv::SetUiHost(nullptr);
        kv::RemovePorts(this);
    }
    bool CursorTimerEnabled() override { return true; }
    int MessageBox(const std::string& text, int, const std::string&) override {
        std::fprintf(stderr, "kivar-probe: %s\n", text.c_str());
        return kv::vbOK;
    }
    void RouteNumberDialog() override {
        kv::RouteNoDialogFont font = kv::OpenRouteNoDialog();
        std::string text = route;
        accepted = kv::AcceptRouteNoDialog(text, false, kv::gRouteNoLeft != 0, font);
    }
    std::string route;
    bool accepted = false;
};

}  // namespace

namespace probe {

bool TypeRouteFields(const std::string& dataDir, int dests) {
    if (!LoadDataFonts(dataDir)) {
        std::fprintf(stderr, "kivar-probe: cannot read the font library of %s\n", dataDir.c_str());
        return false;
    }
    constexpr int16_t kSign = kv::kFirstSignAddress;
    kv::SignInfo& si = kv::SignInfoOf(kSign);
    if (si.Model != "K4000") return false;
    si.Shown = kv::kTrue;
    si.GraphicIndex = 0;
    kv::gCurrentSign = kSign;
    kv::ResizeGraphicLayer(0, si.Width + 5, si.Height + 5);
    kv::ResizeUndoLayer(0, si.Width + 5, si.Height + 5);
    TypingWindow window;
    for (int n = 1; n < dests && n < kv::kDestCount; ++n) {
        const auto dest = static_cast<int16_t>(n);
        kv::RefreshEditor(0, 0);
        if (kv::ReadCharMap(kTextFont) == kv::CharMapStatus::Missing) {
            std::fprintf(stderr, "kivar-probe: font %s has no character map\n", kTextFont);
            return false;
        }
        kv::SetAlignment(1, true, false, true);
        window.route = std::to_string(n % 1000);
        window.accepted = false;
        kv::GenerateRouteNo();
        if (!window.accepted) {
            std::fprintf(stderr, "kivar-probe: route number %s not taken\n", window.route.c_str());
            return false;
        }
        for (unsigned char c : "Route " + std::to_string(n) + " stop 1") {
            int16_t key = c;
            kv::K4000_pct_KeyPress(key);
        }
        kv::SetDestSignField(dest, kSign, 1, kv::EncodeSignObjects());
        kv::SetDestSection(dest, kSign, 1, kv::BuildSignData(kv::PageFirstCell()));
    }
    return true;
}

void MakeDefaultDestination() {
    kv::gDestList[0] = kv::DestRecord{};
    kv::InitDefaultDestination();
}

}  // namespace probe
