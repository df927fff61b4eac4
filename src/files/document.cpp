/*
 * Holds the project's path, its changed flag and the lock on the auto-save file. It also holds the
 * stamp of the project file as last read or written. HoldAutoSaveFile takes the lock once; later
 * calls succeed while it is held, or while no lock could be made. ReleaseAutoSaveFile clears both
 * cases. NoteDocumentFile records a stamp, and DocumentFileChanged compares that stamp with the
 * file now on disk.
 */
#include "files/document.h"

#include "platform/filelock.h"
#include "platform/paths.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

std::string gDocumentPath;
std::string gAutoSaveFile;
int16_t gDocumentModified = kFalse;

namespace {

FileLock gAutoSaveLock;
// The auto-save file of a folder where no lock can be made.
bool gAutoSaveUnlocked = false;

struct DocumentFile {
    std::string path;  // "" when no state is known
    FileStamp stamp;
};
DocumentFile gDocumentFile;

}  // namespace

void ResetDocumentState() {
    gDocumentModified = kFalse;
    gDocumentPath.clear();
    gAutoSaveFile.clear();
    gOpenSavePath.clear();
    gBackupOn = kTrue;
    ReleaseAutoSaveFile();
    ForgetDocumentFile();
}

bool HoldAutoSaveFile(bool recovering, std::string* whyNot) {
    if (gAutoSaveLock.Held() || gAutoSaveUnlocked) return true;
    const auto refuse = [whyNot](const char* why) {
        if (whyNot) *whyNot = why;
        return false;
    };
    if (gAutoSaveFile.empty()) return refuse("the program has no auto-save file");
    switch (gAutoSaveLock.Take(gAutoSaveFile + ".lock")) {
        case FileLock::Taken::Elsewhere:
            return refuse("another Kivar32 started from this folder keeps its auto-save file here; this one keeps "
                          "none until that one has ended");
        case FileLock::Taken::NoLock: gAutoSaveUnlocked = true; return true;
        case FileLock::Taken::Yes: break;
    }
    // Only a later take refuses over an existing file. The lock goes back so that the next start
    // can take it and recover the file.
    if (!recovering && FileExists(gAutoSaveFile)) {
        gAutoSaveLock.Release();
        return refuse("the auto-save file of a program that ended abnormally is here; the next start recovers it");
    }
    return true;
}

void ReleaseAutoSaveFile() {
    gAutoSaveLock.Release();
    gAutoSaveUnlocked = false;
}

void RemoveAutoSaveLock() { gAutoSaveLock.RemoveFile(); }

void NoteDocumentFile(const std::string& path) {
    // Cleared first: if the stamp cannot be read, the path stays empty and DocumentFileChanged
    // returns false.
    gDocumentFile = {};
    if (!path.empty() && StampOfFile(path, gDocumentFile.stamp)) gDocumentFile.path = path;
}

void NoteRecoveredDocumentFile(const std::string& path, const std::string& autoSaveFile) {
    NoteDocumentFile(path);
    FileStamp autoSave;
    // A project file newer than its auto-save gets an empty stamp. The next DocumentFileChanged on
    // that path then reports a change, as long as the file can still be stamped.
    if (!gDocumentFile.path.empty() && StampOfFile(autoSaveFile, autoSave) &&
        gDocumentFile.stamp.changed > autoSave.changed)
        gDocumentFile.stamp = FileStamp{};  // matches no file
}

void ForgetDocumentFile() { gDocumentFile = {}; }

bool DocumentFileChanged(const std::string& path) {
    // False when nothing is noted, or when the path differs from the one noted.
    if (gDocumentFile.path.empty() || path != gDocumentFile.path) return false;
    FileStamp now;
    // A file that can no longer be stamped counts as unchanged.
    return StampOfFile(path, now) && !(now == gDocumentFile.stamp);
}

namespace {
const ResetRegistrar kReset("document", StateLayer::Files, ResetDocumentState);
}  // namespace

}  // namespace kv
