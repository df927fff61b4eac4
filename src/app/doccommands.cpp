/*
 * Backs the document commands outside their window: it builds and parses the caption, asks whether
 * to save, decides where a Save writes, maps Save As filter entries to format versions, runs the
 * auto-save and sizes the list boxes' sideways scrolling. An auto-save goes from AutoSaveProject
 * through WriteAutoSaveFile to SaveTxlFile, and gAutoSaveRefusalShown keeps the failure message to
 * one per run. AdjustLists asks AdjustListExtent for a new extent, which keeps each list's longest
 * line in gDestListLongest or gExtraListLongest. ResetDocumentCommands clears these three globals
 * and is registered for the app reset.
 */
#include "app/doccommands.h"

#include "app/screenentry.h"

#include <algorithm>

#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/ini.h"
#include "data/language.h"
#include "data/records.h"
#include "data/signtable.h"
#include "files/document.h"
#include "files/olderversions.h"
#include "files/txlformat.h"
#include "files/txlwrite.h"
#include "app/docsettings.h"
#include "app/headstate.h"
#include "app/signcontrols.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "platform/host.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

const char* const kProjectFilter = "Kivar Text (*.txl)|*.txl|Kivar INI(standard.ini)|standard.ini|All files (*.*)|*.*";
// Entries 1 to 6 are the six version pairs that VersionOfFilterEntry maps, and entry 7 is "All
// files".
const char* const kVersionFilter =
    "Kivar 1.5.3 |*.txl|Kivar 1.5 |*.txl|Kivar 1.43 - 1.45 |*.txl|Kivar 1.42 |*.txl|Kivar 1.41|*.txl|"
    "Kivar 1.31 |*.txl|All files (*.*)|*.*";

// Only grows, through AdjustListExtent, until a length of -1 or the reset sets it back to 0.
int16_t gDestListLongest = 0;
int16_t gExtraListLongest = 0;
bool gAutoSaveRefusalShown = false;

std::string DocumentCaption(const std::string& name) {
    return name.empty() ? MainWindowCaption() : kMsgTitle + " <" + name + ">";
}

std::string DocumentNameFromCaption(const std::string& caption) {
    // InStr and Mid count from 1, so "Kivar <a.txl>" gives open 7 and close 13, and Mid(caption,
    // 8, 5) gives "a.txl"; a ">" before the "<" gives "".
    const long open = InStr(caption, "<"), close = InStr(caption, ">");
    if (open == 0 || close <= open) return {};
    return Mid(caption, open + 1, close - open - 1);
}

int16_t QuerySaveDocument(const std::string& name, const std::function<void()>& save) {
    // An unmodified project goes on (vbYes) without a question.
    if (!gDocumentModified) return vbYes;
    switch (MsgBox(gTextS97 + name, vbYesNoCancel | vbQuestion)) {
        case vbYes:
            if (save) save();
            // A save that failed or was cancelled leaves the project modified, so the command
            // stops instead of dropping the edits.
            return gDocumentModified ? vbCancel : vbYes;
        case vbNo: return MsgBox(gTextS96, vbOKCancel | vbExclamation) == vbOK ? vbYes : vbCancel;
        default: return vbCancel;
    }
}

void DeleteAutoSaveFile() {
    if (!gAutoSaveFile.empty() && HoldAutoSaveFile() && FileExists(gAutoSaveFile)) RemoveFile(gAutoSaveFile);
}

bool MaySaveOver(const std::string& path) {
    if (!DocumentFileChanged(path)) return true;
    return MsgBox(FileMessage(path, "The file has changed on disk since this program opened or last saved it (another "
                                    "program may have saved it). Save over it?"),
                  vbYesNo | vbExclamation | vbDefaultButton2) == vbYes;
}

bool SavesInPlace(const std::string& name) {
    const std::string u = UCase(RTrim(name));
    // With fewer than three characters there is no "TXL" ending to compare, so such a name never
    // saves in place.
    if (u.empty() || u.size() < 3 || u.compare(u.size() - 3, 3, "TXL") != 0) return false;
    return UCase(name) != UCase(gTextS100) && UCase(name) != "*.TXL";
}

std::string FolderOfPath(const std::string& path) {
    const size_t p = path.find_last_of("\\/");
    return p == std::string::npos ? std::string() : path.substr(0, p);
}

std::string ProposedProjectName() {
    if (!gDocumentPath.empty()) return gDocumentPath;
    return JoinPath(gOpenSavePath, "*.txl");
}

int16_t VersionOfFilterEntry(int entry, int16_t current) {
    static constexpr int16_t kVersions[] = {5, 0, 1, 2, 3, 4};
    // The table is indexed from entry - 1, so entry 1 gives 5, entry 3 gives 1 and entry 7 ("All
    // files") keeps current.
    return entry >= 1 && entry <= 6 ? kVersions[entry - 1] : current;
}

bool IsVersionFilterEntry(int entry) { return entry >= 1 && entry <= 7; }

bool AutoSaveDue(double now) { return gAutoSaveEnabled && now - gLastAutoSaveTime > gAutoSaveTime; }

bool WriteAutoSaveFile(std::string* whyNot) {
    if (!HoldAutoSaveFile(false, whyNot)) return false;
    // The auto-save file keeps the whole project: a project of an older
    // version goes into it in the version new projects are saved in (which
    // the recovery gives it anyway).
    const int16_t version = gTxlVersion;
    // The version is switched only for this write and restored on the next line, before the result
    // is checked, so a failed auto-save leaves the document's version as it was.
    if (IsOlderTxlVersion(version)) gTxlVersion = kTxlStandardVersion;
    const bool saved = SaveTxlFile(gAutoSaveFile, false, whyNot);
    gTxlVersion = version;
    if (!saved) return false;
    // Without its settings file the program only writes the project.
    if (gDocumentPath != gAutoSaveName && FileExists(gSettingsFile)) {
        IniSetValue(gSettingsFile, "AutoSave", "FileName", gDocumentPath);
        gAutoSaveName = gDocumentPath;
    }
    return true;
}

bool AutoSaveProject() {
    std::string whyNot;
    if (WriteAutoSaveFile(&whyNot)) return true;
    // Nothing is said when no auto-save file is configured, and once a message was shown later
    // failures stay silent until the reset.
    if (!gAutoSaveRefusalShown && !gAutoSaveFile.empty()) {
        gAutoSaveRefusalShown = true;
        // The reason is embedded mid-sentence, so a final period is added only when it lacks one.
        if (!whyNot.empty() && whyNot.back() != '.') whyNot += ".";
        MsgBox(FileMessage(gAutoSaveFile, "No auto-save of the project is kept, so changes not yet saved are lost "
                                          "if the program ends abnormally: " +
                                              whyNot),
               vbExclamation);
    }
    return false;
}

void EndAutoSave() {
    DeleteAutoSaveFile();
    RemoveAutoSaveLock();
}

void SetCurrentNumbersAfterLoad() { StartProject(); }

int16_t FirstOpenedSign() {
    const int16_t first = FirstSignOfModels({"K2000_1R", "K2000_2R", "K4000"});
    // Falls back to the first listed sign when none of the three models is configured.
    return first != 0 ? first : FirstListedSign();
}

void AdjustLists(std::optional<int> length) {
    // AdjustListExtent sets isDest only when a list is visible; when it returns nothing the flag
    // is not read.
    bool isDest = true;
    ListWindow& lists = ListPort();
    if (const std::optional<int32_t> extent = AdjustListExtent(length, lists.ListShown(true), lists.ListShown(false), isDest))
        lists.SetListExtent(isDest, *extent);
}

std::optional<int32_t> AdjustListExtent(std::optional<int> length, bool destVisible, bool extraVisible,
                                        bool& isDest) {
    // -1 forgets both stored lengths, so the next call without a length measures the lines again.
    if (length && *length == -1) {
        gDestListLongest = gExtraListLongest = 0;
        return std::nullopt;
    }
    if (!destVisible && !extraVisible) return std::nullopt;
    isDest = destVisible;
    int16_t& stored = isDest ? gDestListLongest : gExtraListLongest;
    if (length) {
        if (*length <= stored) return std::nullopt;
        // Clamped to 32767 so the length fits the int16_t store.
        stored = static_cast<int16_t>(std::min(*length, 32767));
    } else {
        // Only the visible list is measured, and the stored length never shrinks here.
        for (const std::string& line : (isDest ? DestList : ExtraList).Lines())
            stored = static_cast<int16_t>(std::max<size_t>(static_cast<size_t>(stored), std::min<size_t>(line.size(), 32767)));
    }
    // For a destination line of 40 characters the extent is 40 * 9 + 20 = 380; the int16_t is
    // promoted, so 32767 * 9 does not overflow.
    return stored * 9 + (isDest ? 20 : 0);
}

void ResetDocumentCommands() {
    gDestListLongest = 0;
    gExtraListLongest = 0;
    gAutoSaveRefusalShown = false;
}

namespace {
const ResetRegistrar kReset("document commands", StateLayer::App, ResetDocumentCommands);
}  // namespace

}  // namespace kv
