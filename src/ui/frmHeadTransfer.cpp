// The Transfer commands of the main window and what goes with them: the
// out-file to a file, to Intel HEX and to the transfer program, an out-file
// to the transfer program, the out-file options dialog, sending the current
// destination to the signs and the sign simulation.
#include <QApplication>
#include <QListWidget>
#include <QRadioButton>

#include "app/entryload.h"
#include "app/serialsend.h"
#include "app/signcontrols.h"
#include "app/commandtarget.h"
#include "app/screenentry.h"
#include "app/simulation.h"
#include "app/transfer.h"
#include "data/destlist.h"
#include "data/records.h"
#include "data/signtable.h"
#include "engine/signpictures.h"
#include "files/document.h"
#include "files/outoptions.h"
#include "platform/host.h"
#include "ui/devices_qt.h"
#include "ui/frmHead.h"
#include "ui/frmPrefOUTFile.h"
#include "ui/frmShowTime.h"

using namespace kv;

namespace {

// The transfer commands' file dialogs through the window's file chooser.
TransferFileChooser Chooser(frmHead* head) {
    return [head](const TransferFileRequest& r) -> std::optional<std::string> {
        frmHead::FileDialogRequest request;
        request.save = r.save;
        request.filter = r.filter;
        request.fileName = r.fileName;
        request.title = r.title;
        const frmHead::FileDialogChoice choice = head->ChooseFile(request);
        if (choice.cancelled) return std::nullopt;
        return choice.path;
    };
}

}  // namespace

void frmHead::InstallTransferPorts() {
    new QtProgramStarter(this);
    new QtSerialLine(ComCtrl, this);
}

void frmHead::mnuTransferToFile_Click() { TransferToFile(Chooser(this)); }

void frmHead::mnuTransferIntelHex_Click() { TransferIntelHex(Chooser(this)); }

void frmHead::mnuTransferToTDOrLoader_Click() { TransferToLoader(); }

void frmHead::mnuTransferFileToTDOrLoader_Click() { TransferFileToLoader(Chooser(this)); }

void frmHead::Transferfile_e_Click() {
    if (!PrefOUTFile) PrefOUTFile = new frmPrefOUTFile(this);
    PrefOUTFile->InitOutFilePrefs(CurrentOutFilePrefsInput(gDocumentModified));
    PrefOUTFile->exec();
    activateWindow();
    CheckCopyBuffer();
}

void frmHead::cmdMatrix16_Click() {
    // The destination the pictures show.
    SendDestToSign(WhatCommandActsOn(EntryCommand::Send).entry);
    RefreshCurrentSignPicture();
}

// ------------------------------------------------------------------ the sign simulation

void frmHead::mnuToolsShowtime_Click() {
    if (ShowTime) return;
    // The simulation draws its pages in the sign pictures, and the entry is
    // loaded again at its end: an edit no Save stored would go.
    if (!AskSaveChanges()) return;
    const int16_t n = FirstSimulatedEntry();
    if (n == 0) {
        Beep();
        return;
    }
    if (n != NamedEntry()) {
        NameEntry(n);
        OpenEntryAsDoubleClick(n);
    }
    InitSimulation();
    ShowTime = new frmShowTime(this);
    ShowTime->Run(n);
}

void frmHead::EndShowtime() {
    ShowTime = nullptr;
    show();
    activateWindow();
    const int16_t page = EndSimulation();
    // The shown signs as they were, each at the zoom it had.
    LayoutSignPictures(false, false);
    for (int16_t address : ShownK4000Signs()) SizeSignPicture(address, false, false);
    SelectK4000Graphic(false);
    ActivePictureIndex = -1;
    // The sign's editor slot kept the pages the simulation rendered; the
    // page is the one before the simulation.
    if (IsSignAddress(gCurrentSign) && SignInfoOf(gCurrentSign).Model == "K4000")
        ChangeAddress(SignInfoOf(gCurrentSign).GraphicIndex, true, true);
    // What the pictures hold now is the simulation's: the entry is loaded
    // into them again.
    SimulatedPicturesSettled();
    SetPage(page);
    OpenEntryAsDoubleClick(NamedEntry());
}

void frmHead::OpenEntryAsDoubleClick(int16_t n) {
    const bool dest = gDestListActive != 0;
    QListWidget* box = dest ? DestList : ExtraList;
    const int row = SelectListItemForRecord(dest, n);
    if (row < 0 || row >= box->count()) return;
    box->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    box->setFocus();
    // What the pictures held was asked about before the simulation began.
    LoadEntryAfresh(EntryPage{dest, n, gCurrentPage});
}
