#include "app/picimport.h"

#include "app/screenentry.h"

#include <vector>

#include "app/commit.h"
#include "app/entryload.h"
#include "app/listentries.h"
#include "app/pagetimes.h"
#include "app/picbatch.h"
#include "app/plan.h"
#include "data/destcodes.h"
#include "data/inverted.h"
#include "data/records.h"
#include "data/signtable.h"
#include "engine/dotlayers.h"
#include "engine/markup.h"
#include "engine/routenumber.h"
#include "files/document.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

int16_t gSinglePictureMode = kTrue;

namespace {

// The import flags around a commit, cleared on every way out.
struct ImportCommit {
    explicit ImportCommit(const std::string& caption) {
        gPictureImportActive = kTrue;
        gPictureImportCaption = caption;
    }
    ~ImportCommit() {
        gPictureImportActive = kFalse;
        gPictureImportCaption.clear();
        gGraphicModified = kFalse;
    }
};

int32_t CurrentNumber() { return gDestListActive ? gCurrentDest : gCurrentExtra; }

// False, after a message, while the current sign is no graphic sign.
bool GraphicSignCurrent() {
    if (CurrentSignTakesPictures()) return true;
    MsgBox("A picture goes into a graphic sign: make a graphic sign the current sign first.", vbExclamation);
    return false;
}

// The picture is the page it names, alone: the current sign's editor
// starts on an empty page, then takes the picture. Nothing of what the
// editor showed goes along (the conversion fills only the graphic, and the
// commit stores the text under it too), nor what the page held before (a
// sign of one page would offer its first page for any other; a page that
// is replaced is replaced whole). The single import and the batch both
// convert this way.
bool ConvertOntoEmptyPage(PictureImportView& view, PixelPicture& picture, const EntryPage& at) {
    SignWindowPort().SelectK4000Graphic(true);
    gAltBuffer.clear();
    gAltBufferChanged = kFalse;
    LoadPageIntoEditor("", SignInfoOf(gCurrentSign).GraphicIndex, at.destination, !at.destination, at, gCurrentSign);
    return ConvertPicture(view, picture);
}

// One picture of the batch into its entry and page. The picture is that
// page of the current sign and nothing else of the entry: the entry keeps
// its change time, its Blackout and its other pages' marks, whatever the
// window's boxes show (a new entry gets the default change time, Blackout
// off). The window stays on its entry; the plan is asked through the
// batch's run.
void ImportPicture(PictureImportView& view, const PictureFileRec& rec, PlanRun& run, const ToolTarget& into) {
    // The sign draws the route number of the picture's entry.
    const RouteNumberDrawnOf drawn(into.at.destination, into.at.entry);
    PixelPicture picture;
    try {
        picture = view.LoadPicture(rec.FileName);
    } catch (const PictureLoadError& e) {
        MsgBox(e.what(), vbExclamation);
        return;
    }
    if (!ConvertOntoEmptyPage(view, picture, into.at)) return;
    const std::string name = std::to_string(rec.Number) + "_" + Format(rec.TextNo, "00");
    std::string caption = "<" + name + ">";
    if (view.AsksDisplayText()) {
        SetBusy(false);
        const bool confirmed = view.AskDisplayText(caption, 1, static_cast<int>(name.size()), caption);
        if (!confirmed) return;
    }
    StorePicture(caption, run, &into);
}

}  // namespace

bool StorePicture(const std::string& caption, PlanRun& run, const ToolTarget* into) {
    gHasGraphic = kTrue;
    const ShownPagesSnapshot shown = TakeShownPages();
    bool stored = false;
    {
        gGraphicModified = kTrue;
        ImportCommit flags(caption);
        // The import hands the picture over to be stored, also when it looks
        // like what the page held.
        NoteContentToStore(CurrentGraphicEditor());
        stored = into ? SaveInto(*into, run) : Save(kCommitNextFree, run);
    }
    if (!stored) {
        // A picture not stored (No to the question) stays on the sign, an
        // edit no Save stored, as if drawn there: its dots are what the
        // editor holds (a Save stores them as a graphic), and the sign is no
        // tool's hand-over any more (emptied, it gives up its page).
        gGraphicModified = kTrue;
        PutBackShownPages(shown);
    }
    return stored;
}

bool CommitSinglePicture(PictureImportView& view, const std::string& file, const std::string& displayText) {
    if (displayText.empty() || !GraphicSignCurrent()) return false;
    PixelPicture picture = view.LoadPicture(file);
    if (!ConvertOntoEmptyPage(view, picture, NamedAtPageShown())) return false;
    const int32_t entry = CurrentNumber();
    {
        // The picture is the page alone: the entry keeps its change time
        // and Blackout, whatever the window's boxes show. Each conversion
        // is a run of its own: it asks about its one entry (Yes, No) where
        // it replaces a page that holds something else, and no answer to
        // all of another command holds for it. No stores nothing, and the
        // status bar says so; the picture stays on the sign.
        const EntryKeepsTimeAndFlag entryOwn;
        PlanRun run(PlanCommand::PictureImport);
        if (!StorePicture("<" + displayText + ">", run)) return false;
    }
    m_lBackColor = -1;
    // The signs show the entry the number box names now, from its first
    // page when the commit moved on to another number.
    if (CurrentNumber() != entry) SetPage(1);
    ReloadCurrentEntry();
    return true;
}

int32_t lPic2Graph_GetFiles(PictureImportView& view, const std::string& chosen) {
    m_aDestPictures.clear();
    m_aExtraPictures.clear();
    std::string missing, error;
    int32_t lCntr = 0;
    try {
        if (!FileExists(chosen)) throw VbError(53, "File not found");
        const std::string name = BaseName(chosen);
        const long dot = InStrLast(name, ".");
        const std::string extension = dot > 0 ? Mid(name, dot + 1) : "";
        m_sPictureFolder = DirName(chosen);
        for (const std::string& file : ListDir(m_sPictureFolder, "K*." + extension)) {
            ++lCntr;
            AddPictureFile(file);
        }
        if (!m_aDestPictures.empty() || !m_aExtraPictures.empty()) {
            SortPictureList(m_aDestPictures);
            SortPictureList(m_aExtraPictures);
            if (m_aDestPictures.empty() || m_aDestPictures[0].NormName != kReferencePicture) {
                missing = kReferencePicture + "." + extension;
                throw VbError(53, "File not found");
            }
            const PixelPicture reference = view.LoadPicture(m_aDestPictures[0].FileName);
            std::vector<int32_t> colours;
            int16_t overflow = kFalse;
            int32_t firstX = 0, firstY = 0;
            if (CollectColors(reference, colours, 16, overflow, nullptr, firstX, firstY) > 0) m_lBackColor = colours[0];
        }
        return static_cast<int32_t>(m_aDestPictures.size() + m_aExtraPictures.size());
    } catch (const VbError& e) {
        error = std::to_string(e.number) + ", " + e.what();
    } catch (const PictureLoadError& e) {
        error = "481, " + std::string(e.what());
    }
    std::string text = "lPic2Graph_GetFiles, error: " + error;
    if (!missing.empty()) text += "\r\n" + missing;
    text += "\r\nm_lMaxIndexDest = " + std::to_string(m_aDestPictures.size()) +
            ", m_lMaxIndexExtra = " + std::to_string(m_aExtraPictures.size()) + "\r\nlCntr = " + std::to_string(lCntr);
    MsgBox(text, vbExclamation);
    m_aDestPictures.clear();
    m_aExtraPictures.clear();
    return 0;
}

void ConvertAllPictures(PictureImportView& view) {
    if (!GraphicSignCurrent()) return;
    const int32_t dests = static_cast<int32_t>(m_aDestPictures.size());
    const int32_t total = dests + static_cast<int32_t>(m_aExtraPictures.size());
    // This batch's own answers to all.
    PlanRun run(PlanCommand::PictureBatch, PlanRun::Scope::EntryByEntry);
    view.ShowProgress(true);
    view.SetStatusText("Converting pictures to graphic");
    // The conversion runs the bar over the sign's dots; each step sets it
    // back to the run's range.
    auto step = [&](int32_t value) {
        if (total > 1) view.SetProgressRange(1, total);
        view.SetProgressValue(value);
        view.ShowProgress(true);
        DoEvents();
    };
    // Each picture goes into its entry and page while the window stays on
    // the entry it names (nothing of the window is changed for it). With
    // codes a picture's number is a destination's code, as a row's number
    // of the text import is.
    const PictureFileRec* firstNotWritten = nullptr;
    int notWritten = 0;
    for (int32_t i = 1; i < dests && !view.Closed(); ++i) {
        step(i + 1);
        if (view.Closed()) break;
        const PictureFileRec& rec = m_aDestPictures[static_cast<size_t>(i)];
        // With codes the name's digits are the code, as typed into the
        // number box ("K0100_01" is code 0100).
        std::string code, key;
        if (!TakeTypedCode(rec.Key, code)) code.clear();
        const int16_t dest = DestinationOfKey(static_cast<int16_t>(rec.Number), code, key);
        if (dest < 1) {
            // A new destination, and no record left for it.
            if (notWritten++ == 0) firstNotWritten = &rec;
            continue;
        }
        ImportPicture(view, rec, run, ToolTarget{{true, dest, static_cast<int16_t>(rec.TextNo)}, key, std::nullopt});
    }
    if (!m_aExtraPictures.empty() && !view.Closed()) {
        DoEvents();
        for (size_t i = 0; i < m_aExtraPictures.size() && !view.Closed(); ++i) {
            step(dests + static_cast<int32_t>(i) + 1);
            if (view.Closed()) break;
            const PictureFileRec& rec = m_aExtraPictures[i];
            const ToolTarget into{{false, static_cast<int16_t>(rec.Number), static_cast<int16_t>(rec.TextNo)}, {}, std::nullopt};
            ImportPicture(view, rec, run, into);
        }
    }
    gGraphicModified = kFalse;
    // The list marks the line of the entry the number box names, and the
    // signs show that entry as stored now.
    ShowEntryAfterCommand();
    if (firstNotWritten) {
        MsgBox(NotWrittenMessage(BaseName(firstNotWritten->FileName), notWritten, "picture", "pictures"), vbExclamation);
    }
    if (view.Closed()) return;
    view.SetProgressValue(total > 1 ? 1 : 0);
    view.ShowProgress(false);
    view.SetStatusText("Done");
}

namespace {
const ResetRegistrar kReset("picture import", StateLayer::App, [] { gSinglePictureMode = kTrue; });
}  // namespace

}  // namespace kv
