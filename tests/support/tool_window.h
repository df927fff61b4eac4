// The main window as the route-number tools and super copy see it: the
// pictures laid out as the real window lays them out, and the replace
// question answered from a queue.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/routetools.h"
#include "data/signtable.h"
#include "engine/dotlayers.h"
#include "engine/editorview.h"
#include "engine/signpictures.h"
#include "support/entry_state.h"

namespace testtools {

using namespace kv;

// Stands in for the window the route-number tools and super copy call into. It lays out the
// pictures, switches typing onto a sign, answers the replace question from a queue, and counts or
// records each call so a test can check them.
class ToolWindow : public RouteToolWindow {
public:
    explicit ToolWindow(testentry::Window& w) : window(w) {}
    // Numbers the shown graphic signs 0, 1, … in the order ShownK4000Signs gives them. Each sign's
    // layers get 5 dots more each way, so a 112 x 16 sign gets 117 x 21.
    void LayoutSigns() override {
        ++layouts;
        int16_t k = 0;
        for (int16_t a : ShownK4000Signs()) {
            SignInfo& s = SignInfoOf(a);
            s.GraphicIndex = k;
            ResizeGraphicLayer(k, s.Width + 5, s.Height + 5);
            ResizeUndoLayer(k, s.Width + 5, s.Height + 5);
            ++k;
        }
    }
    void TypeIntoGraphicSign(int16_t address) override {
        typedInto.push_back(address);
        gCurrentSign = address;
        // Clears the active picture before ChangeAddress, as ChooseShownSigns does, so the sign's
        // picture is made active afresh.
        window.active = -1;
        window.ChangeAddress(SignInfoOf(address).GraphicIndex, false, true);
        RefreshEditor(0, 0);
    }
    void TypeIntoRouteNumberSign(int16_t address) override { typedInto.push_back(address); }
    void RestoreSigns() override { ++restores; }
    // Records "caption / question" and answers with the front of `answers`. Once the queue runs
    // dry it answers -1.
    int32_t ReplaceQuestion(const std::string& caption, const std::string& question) override {
        asked.push_back(caption + " / " + question);
        if (answers.empty()) return -1;
        const int32_t a = answers.front();
        answers.pop_front();
        return a;
    }
    void ShowCaption(const std::string& caption) override { captions.push_back(caption); }

    testentry::Window& window;
    std::deque<int32_t> answers;
    std::vector<std::string> asked, captions;
    std::vector<int16_t> typedInto;
    // Calls to LayoutSigns and RestoreSigns.
    int layouts = 0, restores = 0;
};

}  // namespace testtools
