/*
 * Asks whether the entry replaces the one stored under the same number, is inserted before or
 * after it, or is cancelled. Each button writes its code to gSaveChoice, saves the placement when
 * gSaveWinPos is set, and accepts. The texts come from SaveChoiceTextsOf, given the named entry,
 * gCurrentPage and gSaveChoiceChanges, and are read once in Form_Load during construction.
 */
#include "ui/frmSave.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/commit.h"
#include "app/replace.h"
#include "app/screenentry.h"
#include "data/language.h"
#include "data/settings.h"
#include "ui/qtbridge_qt.h"

using namespace kv;

frmSave::frmSave(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSave");
    auto* column = new QVBoxLayout(this);
    lblQuestion = new QLabel(this);
    lblQuestion->setObjectName("lblQuestion");
    column->addWidget(lblQuestion);
    auto* lay = new QHBoxLayout;
    column->addLayout(lay);
    // Pointers to the member pointers let the loop create each button in place; the array order is
    // the left-to-right order in the row.
    const std::pair<QPushButton**, const char*> buttons[] = {{&cmdReplace, "cmdReplace"},
                                                             {&cmdInsertBefore, "cmdInsertBefore"},
                                                             {&cmdInsertAfter, "cmdInsertAfter"},
                                                             {&cmdCancel, "cmdCancel"}};
    for (auto [button, name] : buttons) {
        *button = new QPushButton(this);
        (*button)->setObjectName(name);
        (*button)->setAutoDefault(false);
        lay->addWidget(*button);
    }
    // With every auto-default off, Enter always chooses Replace.
    cmdReplace->setDefault(true);
    connect(cmdReplace, &QPushButton::clicked, this, [this] { cmdReplace_Click(); });
    connect(cmdInsertBefore, &QPushButton::clicked, this, [this] { cmdInsertBefore_Click(); });
    connect(cmdInsertAfter, &QPushButton::clicked, this, [this] { cmdInsertAfter_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

void frmSave::Form_Load() {
    // The title is gTextS6 with every "&" removed.
    setWindowTitle(Q(RemoveString(gTextS6, "&")));
    const SaveChoiceTexts texts = SaveChoiceTextsOf(NamedEntry(), gCurrentPage, gSaveChoiceChanges);
    lblQuestion->setText(Q(texts.question));
    cmdReplace->setText(Q(gTextS26));
    cmdInsertBefore->setText(Q(texts.insertBefore));
    cmdInsertAfter->setText(Q(texts.insertAfter));
    cmdCancel->setText(Q(gTextS2));
    // Insert after is offered only when InsertAfterOffered says so; otherwise only replace, before
    // and cancel can be chosen.
    cmdInsertAfter->setEnabled(InsertAfterOffered());
    SetFormIcon(this, "Kivar32.ico", false);
    RestoreFormPlacement(this);
}

void frmSave::cmdReplace_Click() {
    // The codes are 1 replace, 2 before, 3 after and 0 cancel. Nothing in this class sets
    // gSaveChoice when the close box is used.
    gSaveChoice = 1;
    CloseForm();
}

void frmSave::cmdInsertBefore_Click() {
    gSaveChoice = 2;
    CloseForm();
}

void frmSave::cmdInsertAfter_Click() {
    gSaveChoice = 3;
    CloseForm();
}

void frmSave::cmdCancel_Click() {
    gSaveChoice = 0;
    CloseForm();
}

void frmSave::CloseForm() {
    if (gSaveWinPos) SaveFormPlacement(this);
    accept();
}
