// The controls of the main window: menus, toolbar, lists, buttons, boxes,
// the sign picture sets, the hidden pictures and the timers. Captions given
// here are the design texts; activation replaces those the language file has.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "ui/file_dialog_qt.h"
#include "ui/frmHead.h"
#include "app/entryload.h"
#include "app/headlayout.h"
#include "app/headtexts.h"
#include "ui/headwidgets_qt.h"
#include "ui/toolimages_qt.h"

using namespace kv;

namespace {

// Place sets a widget's geometry from a Box and returns the same pointer, so it can wrap a
// constructor call inline, as in Place(Named(new QLabel(...)), box).
template <class W>
W* Place(W* w, const Box& b) {
    w->setGeometry(b.left, b.top, b.width, b.height);
    return w;
}

// Named sets the object name that name checks such as FocusIsNamed compare against. Members of a
// control set share one name, and a non-negative index is stored as the "Index" property to tell
// them apart. The default of -1 leaves that property unset.
template <class W>
W* Named(W* w, const char* name, int index = -1) {
    w->setObjectName(QString::fromUtf8(name));
    if (index >= 0) w->setProperty("Index", index);
    return w;
}

}  // namespace

// Each item is recorded in menuItems_ under its object name, so other code reaches it through
// MenuItem by name instead of keeping the pointer.
QAction* frmHead::AddMenuItem(QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromUtf8(name));
    menuItems_.insert(a->objectName(), a);
    return a;
}

// With a null parent the menu goes onto the menu bar; otherwise it is nested under parent. The
// QMenu and its menuAction get the same name, so a submenu can be reached as an action through
// MenuItem and as a menu through SubMenu.
QMenu* frmHead::AddSubMenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* m = parent ? parent->addMenu(QString::fromUtf8(caption)) : menuBar()->addMenu(QString::fromUtf8(caption));
    m->setObjectName(QString::fromUtf8(name));
    m->menuAction()->setObjectName(QString::fromUtf8(name));
    menuItems_.insert(m->objectName(), m->menuAction());
    subMenus_.insert(m->objectName(), m);
    return m;
}

// Both lookups return nullptr for a name that was never registered, and the lookup adds no entry
// for it.
QAction* frmHead::MenuItem(const QString& name) const { return menuItems_.value(name, nullptr); }
QMenu* frmHead::SubMenu(const QString& name) const { return subMenus_.value(name, nullptr); }

// The menu bar is built in display order with the design captions. A fixed table then connects
// item names to handlers, so an item left out of that table gets no handler from this method.
void frmHead::BuildMenus() {
    QMenu* file = AddSubMenu(nullptr, "mnuArkiv", "&File");
    AddMenuItem(file, "mnuNytt", "&New");
    // The name holds a non-ASCII letter and AddMenuItem decodes it with fromUtf8, so any lookup,
    // such as the handler table below, must pass the same UTF-8 spelling.
    AddMenuItem(file, "mnuÖppna", "&Open...");
    AddMenuItem(file, "mnuSpara", "&Save");
    AddMenuItem(file, "mnuSparasom", "Save &as...");
    file->addSeparator();
    QMenu* import = AddSubMenu(file, "mnuArkivImport", "&Import");
    AddMenuItem(import, "mnuArkivImportFil2Dest", "&Destination list...");
    AddMenuItem(import, "mnuArkivImportEnBild", "&Single bitmap...");
    AddMenuItem(import, "mnuArkivImportBilder", "&Multi bitmaps...");
    QMenu* exportMenu = AddSubMenu(file, "mnuArkivExport", "&Export");
    AddMenuItem(exportMenu, "mnuArkivExportDest2Fil", "&Destination list...");
    file->addSeparator();
    QMenu* print = AddSubMenu(file, "mnuSkrivut", "&Print");
    AddMenuItem(print, "mnuSkrivutTillskrivare", "To &printer");
    AddMenuItem(print, "mnuSkrivutTillfil", "To &file...");
    AddMenuItem(print, "mnuSkrivutTillskrivareBilder", "Sign as bitmap");
    AddMenuItem(print, "mnuSkrivutAktuellSkylt", "Current Sign");
    // The recent files stand under their own separator, hidden until listed.
    QAction* filesSep = file->addSeparator();
    // A separator is itself an action, so naming it and storing it in menuItems_ lets it be found
    // and shown by name, like the hidden recent-file items that follow.
    filesSep->setObjectName("mnuArkivFilesSep");
    filesSep->setVisible(false);
    menuItems_.insert(filesSep->objectName(), filesSep);
    // This creates four slots named mnuArkivFile1 to mnuArkivFile4 with captions &1 to &4, all
    // hidden at the start. The loop at the end of BuildMenus connects slot n to
    // mnuArkivFile_Click(n).
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "mnuArkivFile" + std::to_string(n);
        QAction* a = AddMenuItem(file, name.c_str(), ("&" + std::to_string(n)).c_str());
        a->setVisible(false);
    }
    file->addSeparator();
    AddMenuItem(file, "mnuAvsluta", "E&xit");

    QMenu* edit = AddSubMenu(nullptr, "mnuRedigera", "&Edit");
    AddMenuItem(edit, "Cut_e", "&Copy");
    AddMenuItem(edit, "Paste_e", "&Paste");
    AddMenuItem(edit, "Del_e", "&Remove");
    AddMenuItem(edit, "cutALL_E", "Delete &all");
    edit->addSeparator();
    QMenu* graphic = AddSubMenu(edit, "Im_e", "&Graphic");
    // Graphic export and import start disabled; the symbols item next to them does not.
    AddMenuItem(graphic, "Export_e", "&Export graphic...")->setEnabled(false);
    AddMenuItem(graphic, "Import_e", "&Import graphic...")->setEnabled(false);
    AddMenuItem(graphic, "Std_grf", "&Symbols...");

    QMenu* layout = AddSubMenu(nullptr, "l_e", "&Layout");
    // These two items are checkable but are not in the handler table, so Qt itself flips their
    // tick on each click.
    AddMenuItem(layout, "auto_e", "&Automatic layout")->setCheckable(true);
    AddMenuItem(layout, "ShowLineNo_e", "Show &route number")->setCheckable(true);
    layout->addSeparator();
    AddMenuItem(layout, "ExpandMore_e", "Expand &more");
    AddMenuItem(layout, "ExpandLess_e", "Expand &less");
    AddMenuItem(layout, "mnuLayoutInvertera", "Invert");
    layout->addSeparator();
    QMenu* textLayout = AddSubMenu(layout, "T_e", "Te&xt layout");
    AddMenuItem(textLayout, "Font_e", "&Font...");
    AddMenuItem(textLayout, "Show_e", "Show &characters...");
    AddMenuItem(textLayout, "Insert_LineNo_e", "Insert route number &placeholder...");

    QMenu* lists = AddSubMenu(nullptr, "tx_e", "&Text");
    // The tick is the window's own (property "Ticked"): a click does not
    // move it, the switch does.
    QAction* dest = AddMenuItem(lists, "mnuTextDesttext", "&Destination texts");
    // The handler loop resets the check from "Ticked" before the handler runs. For example,
    // clicking Extra texts while it is unticked: Qt checks it, the lambda unchecks it again
    // because Ticked is false, and then mnuTextExtratext_Click decides the tick.
    dest->setCheckable(true);
    dest->setChecked(true);
    dest->setProperty("Ticked", true);
    QAction* extra = AddMenuItem(lists, "mnuTextExtratext", "&Extra texts");
    extra->setCheckable(true);
    extra->setProperty("Ticked", false);

    QMenu* transfer = AddSubMenu(nullptr, "ö_e", "Tr&ansfer");
    AddMenuItem(transfer, "mnuTransferToFile", "To &file...");
    AddMenuItem(transfer, "mnuTransferIntelHex", "IntelHe&x...");
    AddMenuItem(transfer, "mnuTransferToTDOrLoader", "&Project to Kivar-T...");
    AddMenuItem(transfer, "mnuTransferFileToTDOrLoader", "F&ile to Kivar-T...");
    transfer->addSeparator();
    AddMenuItem(transfer, "Transferfile_e", "&Out-file options...");

    QMenu* tools = AddSubMenu(nullptr, "mnuTools", "&Tools");
    AddMenuItem(tools, "mnuToolsShowtime", "&Sign simulation...");
    AddMenuItem(tools, "mnuToolsGenerateLineNo", "&Generate RouteNo...");
    AddMenuItem(tools, "mnuToolsGenerateMBL", "&Programmed route numbers...");
    AddMenuItem(tools, "mnuToolsSuperCopy", "&Copy texts between signs...");
    tools->addSeparator();
    AddMenuItem(tools, "mnuToolsOnePic2Graph", "Convert &one picture...");
    AddMenuItem(tools, "mnuToolsPics2Graph", "Convert se&veral pictures...");
    AddMenuItem(tools, "mnuToolsFile2Dest", "&Text file to list...");

    QMenu* options = AddSubMenu(nullptr, "mnuAlternativ", "&Options");
    AddMenuItem(options, "Signconfig_e", "Sign &configuration...");
    AddMenuItem(options, "Signs_e", "&Shown signs...");
    AddMenuItem(options, "Ln_e", "&Route number layout...");
    AddMenuItem(options, "User_e", "&User information...");
    options->addSeparator();
    AddMenuItem(options, "mnuInställningar", "&Preferences...");

    QMenu* help = AddSubMenu(nullptr, "h_e", "&Help");
    AddMenuItem(help, "About_e", "&About Kivar...");
    // Items that the window keeps without offering them.
    AddMenuItem(help, "mnuAbout", "About")->setVisible(false);
    // The hidden item A gets Index 0 like a member of a control set. A, b and mnuAbout have no
    // entry in the handler table.
    QAction* a = AddMenuItem(help, "A", "A");
    a->setProperty("Index", 0);
    a->setVisible(false);
    AddMenuItem(help, "b", "b")->setVisible(false);

    // Each pair maps an item's object name to the frmHead member run when that item triggers. The
    // name must match one registered above, because MenuItem looks it up in menuItems_.
    const std::pair<const char*, void (frmHead::*)()> handlers[] = {
        {"mnuNytt", &frmHead::mnuNytt_Click},
        {"mnuÖppna", &frmHead::mnuÖppna_Click},
        {"mnuSpara", &frmHead::mnuSpara_Click},
        {"mnuSparasom", &frmHead::mnuSparasom_Click},
        {"mnuAvsluta", &frmHead::mnuAvsluta_Click},
        {"mnuTextDesttext", &frmHead::mnuTextDesttext_Click},
        {"mnuTextExtratext", &frmHead::mnuTextExtratext_Click},
        {"Signs_e", &frmHead::Signs_e_Click},
        {"mnuTransferToFile", &frmHead::mnuTransferToFile_Click},
        {"mnuTransferIntelHex", &frmHead::mnuTransferIntelHex_Click},
        {"mnuTransferToTDOrLoader", &frmHead::mnuTransferToTDOrLoader_Click},
        {"mnuTransferFileToTDOrLoader", &frmHead::mnuTransferFileToTDOrLoader_Click},
        {"Transferfile_e", &frmHead::Transferfile_e_Click},
        {"mnuToolsShowtime", &frmHead::mnuToolsShowtime_Click},
        {"Signconfig_e", &frmHead::Signconfig_e_Click},
        {"mnuSkrivutTillskrivare", &frmHead::mnuSkrivutTillskrivare_Click},
        {"mnuSkrivutTillfil", &frmHead::mnuSkrivutTillfil_Click},
        {"mnuSkrivutTillskrivareBilder", &frmHead::mnuSkrivutTillskrivareBilder_Click},
        {"mnuSkrivutAktuellSkylt", &frmHead::mnuSkrivutAktuellSkylt_Click},
        {"mnuArkivExportDest2Fil", &frmHead::mnuArkivExportDest2Fil_Click},
        {"User_e", &frmHead::User_e_Click},
        {"mnuArkivImportEnBild", &frmHead::mnuArkivImportEnBild_Click},
        {"mnuToolsOnePic2Graph", &frmHead::mnuToolsOnePic2Graph_Click},
        {"mnuArkivImportBilder", &frmHead::mnuArkivImportBilder_Click},
        {"mnuToolsPics2Graph", &frmHead::mnuToolsPics2Graph_Click},
    };
    // The lambda captures the action and the member pointer by value, so every connection calls
    // its own handler on this window.
    for (const auto& [name, handler] : handlers) {
        QAction* a = MenuItem(QString::fromUtf8(name));
        connect(a, &QAction::triggered, this, [this, a, handler] {
            // A checkable item keeps the tick the handler gives it.
            if (a->isCheckable()) a->setChecked(a->property("Ticked").toBool());
            (this->*handler)();
        });
    }
    // The four recent-file slots share one handler and pass their number 1 to 4. Each lambda holds
    // its own copy of n.
    for (int n = 1; n <= 4; ++n)
        connect(MenuItem(QString("mnuArkivFile%1").arg(n)), &QAction::triggered, this, [this, n] { mnuArkivFile_Click(n); });
}

// The toolbar is filled from ToolbarButtons() in order. A run of Group-style buttons shares one
// exclusive QActionGroup, so pressing one releases the others, and a separator or any other style
// ends the run. For example, Group, Group, Separator, Group gives two groups, of two buttons and
// one button.
void frmHead::BuildToolbar() {
    tbToolBar = Named(new QToolBar(ClientArea), "tbToolBar");
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    tbToolBar->setIconSize(QSize(16, 16));
    tbToolBar->setGeometry(0, 0, 641, 26);
    imlIcons = new ImageList(this);
    imlIcons->setObjectName("imlIcons");

    QActionGroup* group = nullptr;
    for (const ToolbarButton& b : ToolbarButtons()) {
        QAction* a;
        // Separators also get the Index, Key and Style properties and a slot in tbButtons, so
        // tbButtons is filled at b.index for every entry, separators included.
        if (b.style == ToolbarButton::Separator) {
            a = tbToolBar->addSeparator();
            group = nullptr;
        } else {
            // The button shows its picture; its text is the design tooltip.
            a = tbToolBar->addAction(QString::fromLatin1(b.designTip));
            a->setObjectName(QString::fromLatin1(b.key));
            if (b.style == ToolbarButton::Group) {
                if (!group) {
                    group = new QActionGroup(tbToolBar);
                    group->setExclusive(true);
                }
                a->setCheckable(true);
                group->addAction(a);
            } else {
                group = nullptr;
                a->setCheckable(b.style == ToolbarButton::Check);
            }
            a->setEnabled(b.enabledAtStart);
            a->setChecked(b.pressedAtStart);
            // The slot receives the action itself, which carries the Index, Key and Style
            // properties set just below.
            connect(a, &QAction::triggered, this, [this, a] { tbToolBar_ButtonClick(a); });
        }
        a->setProperty("Index", b.index);
        a->setProperty("Key", QString::fromLatin1(b.key));
        a->setProperty("Style", static_cast<int>(b.style));
        tbButtons[b.index] = a;
    }
    // Thirty hidden image controls fill picBut[1] to picBut[30], so index 0 is left alone. Each is
    // named picBut with its number as Index and holds ToolbarPicture(n).
    for (int n = 1; n <= 30; ++n) {
        picBut[n] = Named(new ImageControl(ToolbarPicture(n), ClientArea), "picBut", n);
        picBut[n]->hide();
    }
}

// Controls whose place comes from DesignedHeadGeometry use its boxes; the rest use fixed design
// boxes. Most are parented to ClientArea.
void frmHead::BuildClientControls() {
    const HeadGeometry g = DesignedHeadGeometry();

    Label1 = Place(Named(new QLabel("Shown signs:", ClientArea), "Label1"), {8, 32, 84, 15});
    SignCaption_lbl = Place(Named(new QLabel(ClientArea), "SignCaption_lbl"), {94, 32, 300, 15});
    AutoSign_lbl2 = Place(Named(new QLabel("Route number shown automatically on:", ClientArea), "AutoSign_lbl2"),
                          {8, 47, 240, 15});
    AutoSign_lbl = Place(Named(new QLabel(ClientArea), "AutoSign_lbl"), {250, 47, 250, 15});
    // Label4 takes the same spot as AutoSign_lbl2; both, and AutoSign_lbl, are hidden right after
    // they are created.
    Label4 = Place(Named(new QLabel("Signs:", ClientArea), "Label4"), {8, 47, 60, 15});
    // The caption of Label4 heads the window's status bar; the label itself
    // is not shown.
    Label4->hide();
    AutoSign_lbl->hide();
    AutoSign_lbl2->hide();

    SizeFrame = Place(Named(new QGroupBox("Font", ClientArea), "SizeFrame"), g.SizeFrame);
    size_lbl = Place(Named(new QLabel(SizeFrame), "size_lbl"), {6, 14, 96, 15});
    // The captions carry no access-key mark (an underline under a sign
    // reads as part of it); Alt with the sign steps the font all the same.
    LibSmaller = Place(Named(new QPushButton("-", SizeFrame), "LibSmaller"), {104, 12, 22, 19});
    LibBigger = Place(Named(new QPushButton("+", SizeFrame), "LibBigger"), {128, 12, 22, 19});
    for (QPushButton* b : {LibSmaller, LibBigger}) {
        // The shortcuts belong to the window, not the buttons, so they fire wherever the focus is.
        // The click is passed on only while the button is visible and enabled, so Alt with + or -
        // does nothing for a hidden or disabled font button.
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | (b == LibBigger ? Qt::Key_Plus : Qt::Key_Minus)), this);
        connect(shortcut, &QShortcut::activated, b, [b] {
            if (b->isVisible() && b->isEnabled()) b->click();
        });
    }

    // The sign area below the font frame; the layout gives it its place.
    SignArea = Named(new SignAreaScroll(ClientArea), "SignArea");
    // The content widget is created without a parent; setWidget then gives it to the scroll area.
    // Mouse tracking brings move events without a pressed button, and the event filter sends its
    // events to this window.
    SignAreaContent = Named(new QWidget, "SignAreaContent");
    SignAreaContent->setMouseTracking(true);
    SignAreaContent->installEventFilter(this);
    SignArea->setWidget(SignAreaContent);
    // The area starts 5 pixels below the font frame: with a SizeFrame top of t and height h, its
    // top is t + h + 5.
    SignArea->setGeometry(0, g.SizeFrame.top + g.SizeFrame.height + 5, 641, 116);

    // The strip lives in the scrolled content, so it scrolls with the sign pictures. Both it and
    // its cursor start hidden.
    K2000_pct = Place(Named(new SignPicture(SignAreaContent), "K2000_pct"), {92, 0, 17, 25});
    // Characters in amber-yellow on black, the separators in grey.
    K2000_pct->SetBackColor(Qt::black);
    K2000_pct->SetForeColor(QColor(128, 128, 128));
    K2000_pct->hide();
    // Curs_2000 is a child of the strip, so its position is relative to the strip, and its height
    // of 25 matches the strip's.
    Curs_2000 = Place(Named(new QWidget(K2000_pct), "Curs_2000"), {0, 0, 5, 25});
    Curs_2000->setAutoFillBackground(true);
    Curs_2000->setStyleSheet("background: black;");
    Curs_2000->hide();

    Ch_Check = Place(Named(new QCheckBox("Changing texts", ClientArea), "Ch_Check"), g.Ch_Check);
    BlackOut_chk = Place(Named(new QCheckBox(ClientArea), "BlackOut_chk"), g.BlackOut_chk);
    lblBlackOut = Place(Named(new QLabel("Blackout", ClientArea), "lblBlackOut"), g.lblBlackOut);
    cmdMatrix16 = Place(Named(new QPushButton("Send", ClientArea), "cmdMatrix16"), g.cmdMatrix16);
    cmdMatrix16->setToolTip("Send the destination to the sign");
    cmdX = Place(Named(new QPushButton("Auto", ClientArea), "cmdX"), g.cmdX);
    cmdX->hide();

    Ch_Frame = Place(Named(new QGroupBox("Texts", ClientArea), "Ch_Frame"), g.Ch_Frame);
    // TNo_op is used from 1 to 20, and index 0 stays unset. The radio buttons share the parent
    // Ch_Frame and are auto-exclusive, so checking one unchecks the others; button 1 starts
    // checked.
    for (int i = 1; i <= 20; ++i) TNo_op[i] = Named(new QRadioButton(QString::number(i), Ch_Frame), "TNo_op", i);
    TNo_op[1]->setChecked(true);
    lblChTime = Named(new QLabel("Change time:", Ch_Frame), "lblChTime");
    txtCurrChTime = Place(Named(new QLineEdit(Ch_Frame), "txtCurrChTime"), {0, 0, 40, 19});
    LayoutChangingTexts();
    Ch_Frame->hide();

    // These captions carry & access keys, unlike the font buttons, whose Alt keys come from the
    // shortcuts above.
    SaveAndNew = Place(Named(new QPushButton("Save and &new", ClientArea), "SaveAndNew"), g.SaveAndNew);
    SaveDestOrExtra = Place(Named(new QPushButton("&Save", ClientArea), "SaveDestOrExtra"), g.SaveDestOrExtra);
    Remove = Place(Named(new QPushButton("&Remove", ClientArea), "Remove"), g.Remove);

    Label3 = Place(Named(new QLabel("Destination no.:", ClientArea), "Label3"), g.Label3);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CurrNoTxt = Place(Named(new QLineEdit(ClientArea), "CurrNoTxt"), g.CurrNoTxt);
    // QLineEdit cuts typed or pasted text at the maximum length: 4 characters here and 3 for the
    // route number.
    CurrNoTxt->setMaxLength(4);
    LineNo_lbl = Place(Named(new QLabel("Route number:", ClientArea), "LineNo_lbl"), g.LineNo_lbl);
    LineNo_lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LineNo_txt = Place(Named(new QLineEdit(ClientArea), "LineNo_txt"), g.LineNo_txt);
    LineNo_txt->setMaxLength(3);
    LineNo_lbl->hide();
    LineNo_txt->hide();

    Label2 = Place(Named(new QLabel("Destinations", ClientArea), "Label2"), g.Label2);
    // Both lists use a fixed-pitch font one point larger than the window's. When the window font
    // is sized in pixels, pointSize() returns -1, and 9 points is used instead.
    QFont listFont("Monospace");
    listFont.setStyleHint(QFont::TypeWriter);
    listFont.setPointSize(font().pointSize() > 0 ? font().pointSize() + 1 : 9);
    DestList = Place(Named(new QListWidget(ClientArea), "DestList"), g.DestList);
    ExtraList = Place(Named(new QListWidget(ClientArea), "ExtraList"), g.ExtraList);
    for (QListWidget* list : {DestList, ExtraList}) {
        list->setFont(listFont);
        // ExtendedSelection lets Shift and Ctrl pick several lines, so the current row may be a
        // line that is not selected. That is why both click slots check isSelected.
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->installEventFilter(this);
    }
    ExtraList->hide();
    // A click follows the selected line: moved to by the keys or by code, or
    // pressed with the mouse (the list makes the line current before it
    // selects it). A line the list only made current on getting the focus is
    // not chosen.
    for (QListWidget* list : {DestList, ExtraList}) {
        auto click = [this, list] { list == DestList ? DestList_Click() : ExtraList_Click(); };
        // The row >= 0 test skips the -1 that currentRowChanged sends when the list loses its
        // current row, for example when it is cleared. A mouse press on a new line can make it
        // current before it is selected, and then the pressed signal that follows gives the click.
        // A press on the line that is already current reaches only the pressed handler.
        connect(list, &QListWidget::currentRowChanged, this, [list, click](int row) {
            if (row >= 0 && list->item(row)->isSelected()) click();
        });
        connect(list, &QListWidget::pressed, this, [list, click](const QModelIndex& index) {
            if (index.row() == list->currentRow() && list->item(index.row())->isSelected()) click();
        });
    }
    // The double click's load starts from what the list named before its
    // first press.
    connect(DestList, &QListWidget::itemDoubleClicked, this, [this] {
        // The global is set just before the call, so the handler sees the value for this double
        // click and not one left over from an earlier one.
        gListChoiceAtPress = listChoiceAtPress_;
        DestList_DblClick();
    });
    connect(ExtraList, &QListWidget::itemDoubleClicked, this, [this] {
        gListChoiceAtPress = listChoiceAtPress_;
        ExtraList_DblClick();
    });
    // Mouse events on a list arrive at its viewport, not at the list widget, so the viewport needs
    // a filter of its own besides the list.
    for (QListWidget* list : {DestList, ExtraList}) list->viewport()->installEventFilter(this);
    CurrNoTxt->installEventFilter(this);
    connect(cmdX, &QPushButton::clicked, this, &frmHead::cmdX_Click);
    connect(cmdMatrix16, &QPushButton::clicked, this, &frmHead::cmdMatrix16_Click);

    // Panel 1 names the shown signs, panel 2 the current font.
    sb = Named(new PanelStatusBar(2, this), "sb");
    sb->SetPanelWidth(1, -1);
    sb->SetPanelWidth(2, 260);
    sb->setMinimumHeight(20);
    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(true);
    bar->addWidget(sb, 1);
    // Said only while the entry shown has pages above the last option.
    lblPagesNote = Named(new QLabel(bar), "lblPagesNote");
    bar->addWidget(lblPagesNote);
    lblPagesNote->hide();
    setStatusBar(bar);

    // Only the baud rate and data bits are set; the port is not opened here, and parity and stop
    // bits stay at QSerialPort's defaults.
    ComCtrl = Named(new QSerialPort(this), "ComCtrl");
    ComCtrl->setBaudRate(4800);
    ComCtrl->setDataBits(QSerialPort::Data8);
    CommonDialog1 = NewFileDialog(this, "CommonDialog1");
}

// This builds three sets, each a SignFrame holding a name label, picture, cursor, five-panel
// status bar and zoom button, plus its own blink timer. Frame i is placed at (95 + 10i, 10i), so
// frame 2 sits at (115, 20). Only frame 0 is shown at the start.
void frmHead::BuildSignPictureSets() {
    for (int i = 0; i < 3; ++i) {
        PicSignFrame[i] = Named(new SignFrame(SignAreaContent), "PicSignFrame", i);
        PicSignFrame[i]->setGeometry(95 + i * 10, i * 10, 451, 103);
        // The name label lies under the picture, as designed.
        lblSignName[i] = Place(Named(new QLabel(PicSignFrame[i]), "lblSignName", i), {4, 4, 101, 13});
        picSign[i] = Named(new SignPicture(PicSignFrame[i]), "picSign", i);
        // Lit dots in amber-yellow on black.
        picSign[i]->SetForeColor(QColor(255, 255, 0));
        Cursor[i] = Place(Named(new QWidget(picSign[i]), "Cursor", i), {0, 0, 3, 16});
        Cursor[i]->setAutoFillBackground(true);
        Cursor[i]->setStyleSheet("background: white;");
        Cursor[i]->hide();
        // Panel 4 of this bar shows the active or inactive marker. SignSB_PanelClick acts only on
        // a click in panel 4, and only for a sign that is not already active.
        SignSB[i] = Named(new PanelStatusBar(5, PicSignFrame[i]), "SignSB", i);
        SignSB[i]->setGeometry(2, 73, 397, 23);
        cmdScale[i] = Named(new QToolButton(PicSignFrame[i]), "cmdScale", i);
        cmdScale[i]->setIcon(QIcon(ZoomPicture()));
        cmdScale[i]->setIconSize(QSize(13, 13));
        cmdScale[i]->resize(23, 17);
        cmdScale[i]->setToolTip("Zoom");
        // The 250 ms blink timer is started by a right-button press on the frame and stopped on
        // release. Each tick switches the frame's back colour between yellow and black.
        timSign[i] = Named(new QTimer(this), "timSign", i);
        timSign[i]->setInterval(250);
        // Each lambda captures i by value, so every set's signals reach the handlers with that
        // set's own index.
        connect(timSign[i], &QTimer::timeout, this, [this, i] { timSign_Timer(i); });
        connect(picSign[i], &SignPicture::Resized, this, [this, i] { picSign_Resize(i); });
        connect(SignSB[i], &PanelStatusBar::PanelClick, this, [this, i](int panel) { SignSB_PanelClick(i, panel); });
        connect(cmdScale[i], &QToolButton::clicked, this, [this, i] { cmdScale_Click(i); });
        // With the filter and mouse tracking on both the frame and the picture, moves without a
        // pressed button still reach the window's filter.
        for (QWidget* w : std::initializer_list<QWidget*>{PicSignFrame[i], picSign[i]}) {
            w->installEventFilter(this);
            w->setMouseTracking(true);
        }
        picSign[i]->resize(315, 71);
        // The frame is dragged by its border and its status bar, which show
        // it with their pointer; the picture and the zoom button keep theirs.
        PicSignFrame[i]->setCursor(Qt::SizeAllCursor);
        SignSB[i]->setCursor(Qt::SizeAllCursor);
        // A child inherits its parent's cursor unless it sets one, so the picture and the zoom
        // button set the arrow to override the frame's size-all pointer.
        picSign[i]->setCursor(Qt::ArrowCursor);
        cmdScale[i]->setCursor(Qt::ArrowCursor);
        if (i > 0) PicSignFrame[i]->hide();
    }
    // picActive and picInactive are never shown. Their pixmaps are the source of the panel 4
    // picture set in ChangeAddress and KeepActiveMarkerOnActiveSign.
    picActive = Named(new ImageControl(ActiveMarkerPicture(), ClientArea), "picActive");
    picActive->hide();
    picInactive = Named(new ImageControl(InactiveMarkerPicture(), ClientArea), "picInactive");
    picInactive->hide();
}

void frmHead::BuildHiddenPictures() {
    K4000_pct = Named(new SignPicture(SignAreaContent), "K4000_pct");
    // K4000_pct has the same 315 by 71 size as a sign picture and sits in the scrolled content,
    // but it is hidden.
    K4000_pct->setGeometry(95, 0, 315, 71);
    K4000_pct->hide();
    CursorPicOld = Place(Named(new QWidget(ClientArea), "CursorPicOld"), {0, 0, 3, 16});
    CursorPicOld->hide();
    // Going through pointers to the members lets one loop create and hide all three pictures; each
    // then gets its own name and size.
    for (SignPicture** p : {&InPic, &TempPic, &dotpic}) {
        *p = new SignPicture(ClientArea);
        (*p)->hide();
    }
    Named(InPic, "InPic")->resize(400, 200);
    Named(TempPic, "TempPic")->resize(400, 200);
    Named(dotpic, "dotpic")->resize(16, 16);
    dotpic->SetForeColor(QColor(255, 255, 0));
    dotpic->SetBackColor(Qt::black);

    // The graphic tool images; the toolbar offers the same tools.
    struct Img {
        ImageControl** control;
        const char* name;
        const char* key;
    };
    // Each entry joins a member pointer to its object name and picture key. The loop writes
    // through control, so each member is set in one place.
    const Img images[] = {
        {&imgBox, "imgBox", "Rect"},
        {&imgLine, "imgLine", "Line"},
        {&imgPoint, "imgPoint", "Point"},
        {&imgFill, "imgFill", "Fill"},
        {&imgCut, "imgCut", "Sax"},
        {&imgInvert, "imgInvert", "InvGraph"},
        {&imgMirrorHorizontally, "imgMirrorHorizontally", "MirrorHor"},
        {&imgMirrorVertically, "imgMirrorVertically", "MirrorVer"},
        {&imgRotateCW, "imgRotateCW", "RotCW"},
        {&imgRotateCCW, "imgRotateCCW", "RotCCW"},
        {&imgRefresh, "imgRefresh", "Refresh"},
        {&imgTrash, "imgTrash", "DeleteGraph"},
        {&imgUndo, "imgUndo", "Undo"},
    };
    for (const Img& im : images) {
        *im.control = Named(new ImageControl(KeyPicture(im.key), ClientArea), im.name);
        (*im.control)->hide();
    }
    // Of the tool images, only the undo image starts disabled.
    imgUndo->setEnabled(false);
    // Index 0 to 3 maps to the keys Dot1 to Dot4. Each point size also gets a cursor image from
    // PointCursorPicture(i).
    for (int i = 0; i < 4; ++i) {
        imgSelectPointSize[i] =
            Named(new ImageControl(KeyPicture("Dot" + QString::number(i + 1)), ClientArea), "imgSelectPointSize", i);
        imgSelectPointSize[i]->hide();
        imgCursorPoint[i] = Named(new ImageControl(PointCursorPicture(i), ClientArea), "imgCursorPoint", i);
        imgCursorPoint[i]->hide();
    }
    imgCursorKors1 = Named(new ImageControl(CrossCursorPicture(), ClientArea), "imgCursorKors1");
    imgCursorKors1->hide();
    imgCursorMove = Named(new ImageControl(MoveCursorPicture(), ClientArea), "imgCursorMove");
    imgCursorMove->hide();
}

// Only ScreenTimer and timAutoSave start here. ChangeAddress starts or stops CursorTimer depending
// on gEditorActive, and timFixGUI is not started here. The intervals are 200 ms, 40 s, 60.05 s and
// 100 ms.
void frmHead::BuildTimers() {
    CursorTimer = Named(new QTimer(this), "CursorTimer");
    CursorTimer->setInterval(200);
    ScreenTimer = Named(new QTimer(this), "ScreenTimer");
    ScreenTimer->setInterval(40000);
    timAutoSave = Named(new QTimer(this), "timAutoSave");
    timAutoSave->setInterval(60050);
    timFixGUI = Named(new QTimer(this), "timFixGUI");
    timFixGUI->setInterval(100);
    connect(CursorTimer, &QTimer::timeout, this, &frmHead::CursorTimer_Timer);
    connect(ScreenTimer, &QTimer::timeout, this, &frmHead::ScreenTimer_Timer);
    connect(timAutoSave, &QTimer::timeout, this, &frmHead::timAutoSave_Timer);
    connect(timFixGUI, &QTimer::timeout, this, &frmHead::timFixGUI_Timer);
    ScreenTimer->start();
    timAutoSave->start();
}
