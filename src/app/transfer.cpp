/*
 * Turns the project into an out-file and hands it on: written to a file the user chooses,
 * converted to Intel HEX, or passed to the external transfer program. Each command builds the
 * image with BuildOutImage and writes it through SafeWriteFile. Every failure shows a critical
 * message box and returns Failed, while a dialog closed without a name returns Cancelled. The
 * hourglass (Busy) is held only while a build, read or write runs. Default file names come from
 * the open document's path, or from gOpenSavePath when no document is open.
 */
#include "app/transfer.h"

#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/language.h"
#include "data/settings.h"
#include "files/document.h"
#include "files/intelhex.h"
#include "files/outbuild.h"
#include "files/ownfiles.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/ports.h"
#include "platform/process.h"
#include "platform/safefile.h"

namespace kv {

// Each filter is pairs of a description and its pattern, separated by '|', as the file dialogs
// take them.
const char* const kOutFileFilter = "Kivar Out (*.out)|*.out|All files (*.*)|*.*";
const char* const kHexFileFilter = "Intel hex file (*.hex)|*.hex|All files (*.*)|*.*";

namespace {

const char* const kProgramName = "kivart16";
const char* const kLoaderFile = "trans.out";
const char* const kHexSourceFile = "tmp2hex.out";
const char* const kCopyName = "TMP32T16.OUT";
// A chosen file whose base name is longer than this is passed to the transfer program as a copy
// named kCopyName in the same folder.
constexpr size_t kLongestPassedName = 12;

// The hourglass for as long as a step runs, however it ends.
struct Busy {
    Busy() { SetBusy(true); }
    ~Busy() { SetBusy(false); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

void ReportFailure(const std::string& what, const std::string& path, const std::string& detail) {
    std::string text = what + "\r" + NativePath(path);
    if (!detail.empty()) text += "\r" + detail;
    MsgBox(text, vbCritical + vbOKOnly);
}

// Writes a whole file through the safe writer; a failure is reported. A
// name chosen in a file dialog is written exactly as chosen. The program's
// own files are not written over.
bool WriteOrReport(const std::string& what, const std::string& path, const std::string& bytes,
                   NameLookup lookup = NameLookup::AnyCase) {
    // Refused paths return false without a message from this function.
    if (RefuseOwnFile(path)) return false;
    std::string error;
    if (SafeWriteFile(path, bytes, &error, {}, lookup)) return true;
    ReportFailure(what, path, error);
    return false;
}

// Builds the out-file of the project and writes it to path; any earlier
// file of that name is deleted first, so a failed build leaves none.
// `ownFile`: the program's own out-file (tmp2hex.out), which it may write.
bool BuildInto(const std::string& path, bool ownFile = false) {
    Busy busy;
    // Only the program's own hex source skips the refusal; any other path is checked before
    // anything is deleted.
    if (!ownFile && RefuseOwnFile(path)) return false;
    // If the earlier file cannot be deleted, nothing is built, so that file stays as it was.
    if (FileExists(path) && !RemoveFile(path)) {
        ReportFailure("The earlier out-file could not be deleted:", path, "");
        return false;
    }
    std::string image;
    if (!BuildOutImage(image)) return false;
    std::string error;
    if (SafeWriteFile(path, image, &error)) return true;
    ReportFailure("The out-file could not be written:", path, error);
    return false;
}

// The transfer program, or the message that it is missing.
std::string ProgramOrReport() {
    const std::string program = TransferProgramPath();
    if (program.empty())
        MsgBox("The transfer program " + std::string(kProgramName) + " is not in the program folder\r" +
                   NativePath(ProgramFolder()),
               vbCritical + vbOKOnly);
    return program;
}

// The file dialog of a transfer command, titled as the File menu's Save As
// or Open dialog is.
std::optional<std::string> Choose(const TransferFileChooser& choose, bool save, const char* filter,
                                  const std::string& fileName) {
    // The '&' access-key markers are removed so the caption reads as a plain dialog title.
    const std::string title = RemoveString(CommandPort().MenuItemCaption(save ? "mnuSparasom" : "mnu\xC3\x96ppna"), "&");
    return choose({save, filter, fileName, title});
}

bool StartOrReport(const std::string& program, const std::vector<std::string>& args) {
    if (ProgramPort().StartProgram(NativePath(program), args)) return true;
    ReportFailure("The transfer program could not be started:", program, WhyProgramCannotStart(program));
    return false;
}

}  // namespace

std::string ProjectOutFileName(const std::string& extension) {
    if (!gDocumentPath.empty()) {
        // The last three characters of the document path are replaced by the extension, so
        // "C:/p/a.kiv" with "out" gives "C:/p/a.out"; a path of three characters or fewer leaves
        // only the extension.
        const size_t keep = gDocumentPath.size() > 3 ? gDocumentPath.size() - 3 : 0;
        return gDocumentPath.substr(0, keep) + extension;
    }
    // With no document open, the default is tmp2hex.hex for "hex" and trans.out for any other
    // extension, in the open/save folder.
    return JoinPath(gOpenSavePath, extension == "hex" ? "tmp2hex.hex" : kLoaderFile);
}

void bKollaBM() {
    // The list is sorted and shown again only when destination codes are on and the document has
    // unsaved changes; otherwise this does nothing.
    if (!gDestCodesOn || !gDocumentModified) return;
    Busy busy;
    SortDestList();
    RefreshDestList();
}

std::string TransferProgramPath() {
    const std::string path = JoinPath(ProgramFolder(), kProgramName);
    // A folder with the program's name does not count. The empty string tells callers that the
    // program is missing.
    return FileExists(path) && !DirExists(path) ? ResolvePath(path) : std::string();
}

std::vector<std::string> TransferProgramArgs() {
    // The first argument is the loader file that TransferToLoader builds; the second is
    // "#DISPLAY#" joined to the project's default out-file name.
    return {NativePath(JoinPath(gOpenSavePath, kLoaderFile)), "#DISPLAY#" + NativePath(ProjectOutFileName("out"))};
}

std::string TransferCopyName(const std::string& chosen) {
    // "proj.out" (8 characters) is passed as chosen, while "longproject.out" (15 characters)
    // becomes TMP32T16.OUT in the same folder.
    if (BaseName(chosen).size() <= kLongestPassedName) return chosen;
    return JoinPath(DirName(chosen), kCopyName);
}

TransferResult TransferToFile(const TransferFileChooser& choose) {
    bKollaBM();
    const std::optional<std::string> path = Choose(choose, true, kOutFileFilter, ProjectOutFileName("out"));
    if (!path || path->empty()) return TransferResult::Cancelled;
    // The path is checked before building, so nothing is built for a refused path.
    if (RefuseOwnFile(*path)) return TransferResult::Failed;
    {
        Busy busy;
        std::string image;
        if (!BuildOutImage(image)) return TransferResult::Failed;
        if (!WriteOrReport("The out-file could not be written:", *path, image, NameLookup::Exact))
            return TransferResult::Failed;
    }
    // t.ini holds the chosen path as one line ending in CR LF. If it cannot be written, the result
    // is Failed even though the out-file is already written.
    if (!WriteOrReport("t.ini could not be written:", JoinPath(gOpenSavePath, "t.ini"), *path + "\r\n"))
        return TransferResult::Failed;
    return TransferResult::Done;
}

TransferResult TransferIntelHex(const TransferFileChooser& choose) {
    bKollaBM();
    const std::string source = JoinPath(gDataPath, kHexSourceFile);
    // The hex source is built before the dialog opens, so a build failure shows no dialog, and a
    // cancelled dialog still leaves tmp2hex.out in the data folder.
    if (!BuildInto(source, true)) return TransferResult::Failed;
    const std::optional<std::string> path = Choose(choose, true, kHexFileFilter, ProjectOutFileName("hex"));
    if (!path || path->empty()) return TransferResult::Cancelled;
    if (RefuseOwnFile(*path)) return TransferResult::Failed;
    {
        Busy busy;
        std::string image, hex;
        if (!ReadWholeFile(source, image)) {
            ReportFailure("The out-file could not be read:", source, "");
            return TransferResult::Failed;
        }
        if (!ConvertOutToHex(image, hex)) {
            ReportFailure("The out-file is too large for Intel HEX (1 MB or more):", source, "");
            return TransferResult::Failed;
        }
        if (!WriteOrReport("The HEX file could not be written:", *path, hex, NameLookup::Exact))
            return TransferResult::Failed;
    }
    MsgBox("Conversion ready!", vbOKOnly);
    return TransferResult::Done;
}

TransferResult TransferToLoader() {
    // The program is checked before the list is sorted and the file built, so a missing program
    // leaves every file untouched.
    const std::string program = ProgramOrReport();
    if (program.empty()) return TransferResult::Failed;
    bKollaBM();
    if (!BuildInto(JoinPath(gOpenSavePath, kLoaderFile))) return TransferResult::Failed;
    return StartOrReport(program, TransferProgramArgs()) ? TransferResult::Done : TransferResult::Failed;
}

TransferResult TransferFileToLoader(const TransferFileChooser& choose) {
    const std::string program = ProgramOrReport();
    if (program.empty()) return TransferResult::Failed;
    const std::optional<std::string> chosen = Choose(choose, false, kOutFileFilter, ProjectOutFileName("out"));
    if (!chosen || chosen->empty()) return TransferResult::Cancelled;
    // When the name is short enough, the chosen file itself is passed and no copy is made.
    const std::string passed = TransferCopyName(*chosen);
    if (passed != *chosen) {
        Busy busy;
        std::string bytes;
        if (!ReadWholeFile(*chosen, bytes)) {
            ReportFailure("The out-file could not be read:", *chosen, "");
            return TransferResult::Failed;
        }
        // The copy takes exactly this name, whatever an earlier one was called.
        if (FileExists(passed) && !RemoveFile(passed)) {
            ReportFailure("The earlier copy could not be deleted:", passed, "");
            return TransferResult::Failed;
        }
        if (!WriteOrReport("The copy of the out-file could not be written:", passed, bytes))
            return TransferResult::Failed;
    }
    // Only the passed path is given as an argument, unlike the two arguments TransferToLoader
    // passes.
    return StartOrReport(program, {NativePath(passed)}) ? TransferResult::Done : TransferResult::Failed;
}

}  // namespace kv
