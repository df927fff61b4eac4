// How the core reaches the user: message boxes, beeps, the event pump and
// the busy pointer. The Qt layer installs its host at start; tests install a
// fake that records and answers. The core never ends the program: it raises
// an error (platform/error.h) and the Qt layer decides.
#pragma once

#include <cstdint>
#include <string>

namespace kv {

// Message box styles and answers, with the window system's numbers.
enum : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256,
};
enum : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// "Kivar32®" in Windows-1252.
extern const std::string kMsgTitle;

class UiHost {
public:
    virtual ~UiHost() = default;
    // Text and title are Windows-1252. Returns one of vbOK..vbNo.
    virtual int MessageBox(const std::string& text, int style, const std::string& title) = 0;
    virtual void Beep() {}
    // Lets the window system process pending events.
    virtual void DoEvents() {}
    // Hourglass (true) or default (false) mouse pointer.
    virtual void SetBusy(bool) {}
    // A note in the main window's status bar: what the user is told without
    // a message box to answer (one line; CR and LF read as blanks).
    virtual void StatusNote(const std::string& text) {}

    // The caption window frmCaption, modal: its text box Cap_txt shows
    // `proposed`; returns the text of Cap_txt when the window closes.
    virtual std::string CaptionPrompt(const std::string& proposed) { return proposed; }

    // The replace question frmReplace, modal, with `question` as its
    // message: 6 yes, 700214 yes to all, 7 no, 670517 no to all; closing it
    // gives -1.
    virtual int32_t ReplaceQuestion(const std::string& question) { return -1; }
    // The same question about one entry, with Yes and No alone: 6 or 7;
    // closing it gives -1. A host that offers no such window answers it
    // through its replace question, an answer to all counting as Yes or No.
    virtual int32_t ReplaceQuestionOne(const std::string& question) { return ReplaceQuestion(question); }

    // The route-number dialog frmMBL, modal. It leaves its results in
    // gMBLRouteNo, gMBLFont, gRouteNoLeft and gMBLAccepted.
    virtual void RouteNumberDialog() {}

    // A run of many steps (platform/progress.h): from its start to its end
    // the windows take no input but that of the questions it asks; its
    // progress window is shown, or moved on, with `done` of `total` steps
    // under `text`, and closed at the end. RunCancelled tells whether the
    // user has pressed Cancel on that window since the run started.
    virtual void StartRun() {}
    virtual void ShowProgress(const std::string& text, int32_t done, int32_t total) {}
    virtual void EndRun() {}
    virtual bool RunCancelled() { return false; }
};

// The host in use; a console host that writes to stderr and answers with the
// first button until another is installed.
UiHost& Ui();
void SetUiHost(UiHost* host);  // nullptr restores the console host

int MsgBox(const std::string& text, int style = vbOKOnly, const std::string& title = kMsgTitle);
void Beep();
// Lets the window system process pending events, but while events are held
// outside a run (below).
void DoEvents();
void SetBusy(bool busy);
void StatusNote(const std::string& text);

// While one lives, DoEvents handles no pending event: the core holds state
// the window does not show (an entry other than the one on screen), and a
// command handled meanwhile would act on it. A run (platform/progress.h)
// still handles its events: its windows take no input but its own.
class EventsHeld {
public:
    EventsHeld();
    ~EventsHeld();
    EventsHeld(const EventsHeld&) = delete;
    EventsHeld& operator=(const EventsHeld&) = delete;
};
// A run starts or ends (platform/progress.h tells).
void NoteRunGoing(bool going);

}  // namespace kv
