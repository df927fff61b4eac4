#include "app/savedocument.h"

#include <string>
#include <vector>

#include "app/doccommands.h"
#include "data/destcodes.h"
#include "data/ini.h"
#include "data/language.h"
#include "data/settings.h"
#include "files/document.h"
#include "files/olderversions.h"
#include "files/ownfiles.h"
#include "files/recentfiles.h"
#include "files/txlwrite.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/ports.h"
#include "platform/vb.h"

namespace kv {

namespace {

// What a save changes once the file is written.
void Saved(const std::string& path) {
    NoteDocumentFile(path);
    AddRecentFile(path);
    gDocumentModified = kFalse;
    DeleteAutoSaveFile();
    gOpenSavePath = FolderOfPath(path);
}

// A save in an older version that cannot keep all of the project says what
// goes first; false when the user goes back (nothing is to be written).
bool MaySaveInVersion(int16_t version) {
    const std::vector<std::string> lost = WhatVersionCannotKeep(version);
    return lost.empty() ||
           MsgBox(OlderVersionQuestion(version, lost), vbOKCancel | vbExclamation | vbDefaultButton2) == vbOK;
}

}  // namespace

void SaveDocument(const std::function<void()>& saveAs) {
    if (!SavesInPlace(gDocumentPath) || RefuseOwnFile(gDocumentPath)) {
        if (saveAs) saveAs();
        return;
    }
    // A file another program saved since it was read is not overwritten
    // unasked; without a save the project stays modified.
    if (!MaySaveOver(gDocumentPath)) return;
    if (!MaySaveInVersion(gTxlVersion)) return;
    ChangeDirectory(gOpenSavePath);
    const bool saved = SaveTxlFile(gDocumentPath);
    ChangeDirectory(gDataPath);
    // A failed save was reported; the project stays modified and the
    // auto-save file stays.
    if (saved) Saved(gDocumentPath);
}

void SaveDocumentAs(bool& chooseFormat) {
    chooseFormat = IniGetValue(gSettingsFile, "Generell", "ChooseFormat") == "1";
    std::string filter = kProjectFilter;
    if (chooseFormat && gDestCodesOn) {
        MsgBox("Fixed format!\r\n'Choose Format'-option disabled!");
        chooseFormat = false;
    } else if (chooseFormat) {
        filter = kVersionFilter;
    }
    const std::string title = RemoveString(CommandPort().MenuItemCaption("mnuSparasom"), "&");
    DocumentWindow& window = WindowPort();
    const FileDialogChoice c = window.FileDialog({true, title, filter, ProposedProjectName(), 1});
    if (c.cancelled) return;

    if (chooseFormat && !IsVersionFilterEntry(c.filterIndex)) {
        // The dialog could not tell the format chosen: nothing is written
        // rather than a file in another format.
        Beep();
        return;
    }
    if (RefuseOwnFile(c.path)) return;
    if (!MaySaveOver(c.path)) return;
    const int16_t oldVersion = gTxlVersion;
    const int16_t version = chooseFormat ? VersionOfFilterEntry(c.filterIndex, gTxlVersion) : gTxlVersion;
    // Cancel keeps the project with its name and version; nothing is written.
    if (!MaySaveInVersion(version)) return;
    const std::string oldCaption = window.MainCaption();
    gTxlVersion = version;
    window.SetMainCaption(DocumentCaption(c.path));
    if (!SaveTxlFile(c.path)) {
        // Nothing was written: the project keeps its name, version and
        // modified state.
        gTxlVersion = oldVersion;
        window.SetMainCaption(oldCaption);
        return;
    }
    gDocumentPath = c.path;
    Saved(c.path);
}

}  // namespace kv
