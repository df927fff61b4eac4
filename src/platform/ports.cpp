/*
 * Holds one installed object per window role, each starting at a default whose methods do nothing
 * and give their fallback answers, so the core can call every port with no window present. Each
 * Set* installs its role's pointer, and nullptr points it back at the default; the accessors
 * return references, which are never null.
 */
#include "platform/ports.h"

namespace kv {

namespace {
// The defaults live for the whole program, so the role pointers always have a live fallback.
SignCanvas gNoSignCanvas;
EditorCanvas gNoEditorCanvas;
StripCanvas gNoStripCanvas;
CommandState gNoCommandState;
DocumentWindow gNoDocumentWindow;
ListWindow gNoListWindow;
SignWindow gNoSignWindow;
EditorControls gNoEditorControls;

// Installed objects are neither owned nor deleted here; one must be removed, for example by
// RemovePorts, before it is destroyed.
SignCanvas* gSignCanvas = &gNoSignCanvas;
EditorCanvas* gEditorCanvas = &gNoEditorCanvas;
StripCanvas* gStripCanvas = &gNoStripCanvas;
CommandState* gCommandState = &gNoCommandState;
DocumentWindow* gDocumentWindow = &gNoDocumentWindow;
ListWindow* gListWindow = &gNoListWindow;
SignWindow* gSignWindow = &gNoSignWindow;
EditorControls* gEditorControls = &gNoEditorControls;
}  // namespace

// Each accessor returns whatever object is installed at the time of the call, so a reference kept
// across a Set* call still names the old object.
SignCanvas& SignPicturePort() { return *gSignCanvas; }
EditorCanvas& EditorPicturePort() { return *gEditorCanvas; }
StripCanvas& StripPort() { return *gStripCanvas; }
CommandState& CommandPort() { return *gCommandState; }
DocumentWindow& WindowPort() { return *gDocumentWindow; }
ListWindow& ListPort() { return *gListWindow; }
SignWindow& SignWindowPort() { return *gSignWindow; }
EditorControls& ControlsPort() { return *gEditorControls; }

// Each setter changes only its own role; an object playing several roles needs one call per role,
// as InstallPorts makes.
void SetSignCanvas(SignCanvas* port) { gSignCanvas = port ? port : &gNoSignCanvas; }
void SetEditorCanvas(EditorCanvas* port) { gEditorCanvas = port ? port : &gNoEditorCanvas; }
void SetStripCanvas(StripCanvas* port) { gStripCanvas = port ? port : &gNoStripCanvas; }
void SetCommandState(CommandState* port) { gCommandState = port ? port : &gNoCommandState; }
void SetDocumentWindow(DocumentWindow* port) { gDocumentWindow = port ? port : &gNoDocumentWindow; }
void SetListWindow(ListWindow* port) { gListWindow = port ? port : &gNoListWindow; }
void SetSignWindow(SignWindow* port) { gSignWindow = port ? port : &gNoSignWindow; }
void SetEditorControls(EditorControls* port) { gEditorControls = port ? port : &gNoEditorControls; }

}  // namespace kv
