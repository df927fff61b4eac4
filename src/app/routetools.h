// The two tools of the route-number dialog that work through the whole
// destination table: route-number generation (the route number in the
// route-number field of a master graphic sign is typed into each chosen
// route-number sign or graphic sign at address 9 to 16) and super copy (every
// page of the master's text and sign data is copied into each chosen graphic
// sign). Extra texts are not touched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// The dialog runs as super copy (else as route-number generation).
extern int16_t gSuperCopyMode;

// One line of the dialog's sign lists and the sign it names.
struct RouteToolSign {
    int16_t address = 0;
    std::string line;
};
// The lists of the current mode, addresses ascending, configured signs only.
// Generation: targets are the route-number and graphic signs at 9 to 16 (all
// selected), masters the graphic signs at 2 to 8. Super copy: targets and
// masters are the graphic signs at 2 to 16 (no target selected). A target
// line is the address, a Tab, the name (8 places), a Tab and the dimension
// (6 places); a master line the address, four blanks, the name, three blanks
// and the dimension.
struct RouteToolLists {
    std::vector<RouteToolSign> targets, masters;
    bool targetsSelected = false;
};
RouteToolLists RouteToolSignLists();

// The dialog's caption and the captions of its two lists in the current mode.
struct RouteToolTexts {
    std::string caption, from, to;
};
RouteToolTexts RouteToolCaptions();

// The dialog opens: no answer to the replace question is given yet, and no
// tool has run.
void OpenRouteTool();
// A tool ran (OK) since the dialog opened: the window then shows the entry
// anew.
bool RouteToolRan();

// What the tools ask of the main window while they run.
class RouteToolWindow {
public:
    virtual ~RouteToolWindow() = default;
    // Lays out the sign pictures of the shown signs, lets pending events run
    // and lays them out once more.
    virtual void LayoutSigns() {}
    // The graphic sign at `address` becomes the current sign, its picture
    // active and its editor empty and in text mode, ready for typing.
    virtual void TypeIntoGraphicSign(int16_t address) {}
    // The route-number box takes route numbers as long as the route-number
    // sign at `address` shows.
    virtual void TypeIntoRouteNumberSign(int16_t address) {}
    // After a run: the window set up again for the current sign.
    virtual void RestoreSigns() {}
    // The replace question with the window caption `caption`: 6 yes, 700214
    // yes to all, 7 no, 670517 no to all, -1 closed.
    virtual int32_t ReplaceQuestion(const std::string& caption, const std::string& question);
    // The dialog's caption while super copy runs.
    virtual void ShowCaption(const std::string& caption) {}
};

// Generation from `master` into `targets`, destination by destination:
// each destination's route number is typed into every target in turn and
// committed as Save and new does. Only destinations whose master text holds
// a route-number field are written. Each target's write is planned first: a
// target that holds nothing of the destination is written without a
// question; one that holds something is asked about where the plan replaces
// it (its route number, or the graphic sign's page 1: the question names
// the sign in its caption and what changes, and for a graphic target says
// that the route number replaces the text of page 1), unless "yes to all"
// or "no to all" was answered in this run; No for one target goes on with
// the destination's other targets. No free number is needed: the run names
// each destination itself. The run shows
// its progress with Cancel, which stops it before the next destination, so
// that each destination holds the route number on every target it was let
// write or is untouched; a message then says up to which destination the
// run went. Where no destination holds a route number on the master, a
// message says so and nothing runs. The shown signs, the current sign, the route-number sign flag,
// the editor's mode and its font are put back afterwards. Nothing while the
// extra texts are the active list.
void GenerateRouteNumbers(int16_t master, const std::vector<int16_t>& targets, RouteToolWindow& window);
// What a cancelled generation says: the last destination it went through
// (0: none), named by its code where codes are on.
std::string GenerationCancelledMessage(int16_t lastDone);
// What a generation says, writing nothing, when no destination holds a
// route number in the master's route-number field.
std::string NothingToGenerateMessage(int16_t master);

// Super copy from `master` into `targets`: for every destination in which
// the master holds pages, the target's section of Text, SignData and
// AltText becomes the master's, whole (its surplus pages go, and its
// inverted text with them when the master keeps none), paging at the
// destination's own change time; nothing else of the destination changes.
// A target equal to the master shows "Same address!" and is skipped. Each
// destination's copy is planned first: where it replaces or deletes a page
// the target held, its question names them (once for the destination, with
// Yes, Yes to all, No, No to all for this run alone); a copy into a target
// that held nothing, or that holds those very pages, asks nothing. The run
// shows its progress with Cancel, which stops it before the next
// destination (the destinations copied stay copied whole, the others are
// untouched). The project is marked modified when anything was written.
void SuperCopy(int16_t master, const std::vector<int16_t>& targets, RouteToolWindow& window);

void ResetRouteTools();

}  // namespace kv
