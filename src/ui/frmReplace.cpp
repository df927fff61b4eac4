/*
 * Asks whether an entry already holding something is replaced; each of four buttons stores its own
 * answer code in Answer and closes the dialog. ShowReplaceQuestion builds one over the active
 * window and sets the question. It hides the to-all buttons for a single entry, fits the window to
 * the wrapped question and returns Answer after exec.
 */
#include "ui/frmReplace.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "app/replace.h"
#include "data/language.h"
#include "data/settings.h"
#include "ui/qtbridge_qt.h"

using namespace kv;

frmReplace::frmReplace(QWidget* parent) : QDialog(parent) {
    setObjectName("frmReplace");
    setModal(true);
    lblQuestion = new QLabel(this);
    lblQuestion->setObjectName("lblQuestion");
    lblQuestion->setWordWrap(true);
    lblQuestion->setGeometry(12, 12, 376, 48);
    struct Button {
        // The field is a reference, so assigning b.button in the loop sets the member pointer
        // itself.
        QPushButton*& button;
        const char* name;
        void (frmReplace::*click)();
    };
    const Button buttons[] = {{cmdYes, "cmdYes", &frmReplace::cmdYes_Click},
                              {cmdYesAll, "cmdYesAll", &frmReplace::cmdYesAll_Click},
                              {cmdNo, "cmdNo", &frmReplace::cmdNo_Click},
                              {cmdNoNone, "cmdNoNone", &frmReplace::cmdNoNone_Click}};
    int x = 12;
    for (const Button& b : buttons) {
        b.button = new QPushButton(this);
        b.button->setObjectName(b.name);
        // The buttons stand at x 12, 106, 200 and 294, 94 px apart.
        b.button->setGeometry(x, 68, 88, 26);
        // With auto-default off, Enter goes to the default button cmdYes, whichever button has
        // focus.
        b.button->setAutoDefault(false);
        connect(b.button, &QPushButton::clicked, this, b.click);
        x += 94;
    }
    cmdYes->setDefault(true);
    resize(400, 106);
    Form_Load();
}

void frmReplace::Form_Load() {
    setWindowTitle(Q(LangText("S3000", "Replace existing appearance")));
    cmdYes->setText(Q(LangText("S3002", "&Yes")));
    cmdYesAll->setText(Q(LangText("S3003", "Yes &All")));
    cmdNo->setText(Q(LangText("S3004", "&No")));
    cmdNoNone->setText(Q(LangText("S3005", "N&o None")));
    RestoreFormPlacement(this);
}

void frmReplace::Answered(int32_t answer) {
    Answer = answer;
    if (gSaveWinPos) SaveFormPlacement(this);
    accept();
}

void frmReplace::cmdYes_Click() { Answered(kReplaceYes); }
void frmReplace::cmdYesAll_Click() { Answered(kReplaceYesToAll); }
void frmReplace::cmdNo_Click() { Answered(kReplaceNo); }
void frmReplace::cmdNoNone_Click() { Answered(kReplaceNoToAll); }

int32_t ShowReplaceQuestion(const std::string& question, bool toAll) {
    frmReplace dlg(QApplication::activeWindow());
    dlg.lblQuestion->setText(Q(question));
    if (!toAll) {
        // No moves next to Yes.
        dlg.cmdYesAll->hide();
        dlg.cmdNoNone->hide();
        // No takes Yes All's place at x 106.
        dlg.cmdNo->move(dlg.cmdYesAll->pos());
    }
    // A question of several lines (what would be replaced, each on a line
    // of its own) pushes the buttons down; the window fits them.
    const int height = std::max(48, dlg.lblQuestion->heightForWidth(dlg.lblQuestion->width()));
    dlg.lblQuestion->resize(dlg.lblQuestion->width(), height);
    const int buttons = dlg.lblQuestion->y() + height + 8;
    for (QPushButton* b : {dlg.cmdYes, dlg.cmdYesAll, dlg.cmdNo, dlg.cmdNoNone}) b->move(b->x(), buttons);
    dlg.resize(dlg.width(), buttons + dlg.cmdYes->height() + 12);
    // Pops one application override cursor before the modal wait.
    QApplication::restoreOverrideCursor();
    dlg.exec();
    // Once the dialog closes, the window it was shown over is activated again.
    if (QWidget* behind = dlg.parentWidget()) behind->activateWindow();
    return dlg.Answer;
}
