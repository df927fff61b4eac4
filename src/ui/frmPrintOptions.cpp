/*
 * Builds the modal print options dialog. Three option buttons switch among three pages: one ticks
 * which signs print, one gives each ticked sign its print order and an optional destination number
 * range, and one chooses between two layouts drawn as LayoutSketch widgets. ShowPrintOptions must
 * follow construction, because it fills the texts, the per-sign rows and the range from a
 * PrintOptionsRequest and sizes the pages. Ticking a sign rebuilds the order lists, and a 250 ms
 * timer blinks a four-line frame around the chosen sketch. The frame's x position is itself the
 * layout choice, which Done reads after checking orders and range and before filling Answer.
 */
#include "ui/frmPrintOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/printoptions.h"
#include "data/settings.h"
#include "platform/host.h"
#include "ui/qtbridge_qt.h"

using namespace kv;

namespace {

// Converts twips to pixels at 15 twips per pixel, truncating: Px(660) is 44 and Px(60) is 4.
constexpr int Px(int twips) { return twips / 15; }

template <class W>
W* Named(W* w, const char* name, int index = -1) {
    w->setObjectName(name);
    if (index >= 0) w->setProperty("Index", index);
    return w;
}

// The pages stand below the option buttons; rows step down from the top.
constexpr int kPageTop = 36, kPageWidth = 400, kRowTop = 44, kRowStep = 24;

}  // namespace

// Strong focus lets the sketch take focus by Tab or click, so the focus handlers can draw its
// outline and space can choose it.
LayoutSketch::LayoutSketch(int layout, QWidget* parent) : QWidget(parent), layout_(layout) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

void LayoutSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Two small pages, one above the other.
    const int w = width() - 12, h = (height() - 18) / 2;
    // Each page is the width less 12 and half of the height left after three 6 px gaps; at 84 by
    // 113 pixels that is 72 by 47, with pages at y 6 and 59.
    for (int page = 0; page < 2; ++page) {
        const QRect r(6, 6 + page * (h + 6), w, h);
        p.setPen(Qt::black);
        p.drawRect(r);
        p.setPen(Qt::darkGray);
        // Only layout 1 draws the side-by-side rows; every other value, here 2, draws the heading
        // and two-column form.
        if (layout_ == 1) {
            // Each row: a number and the texts of all signs side by side.
            for (int y = r.top() + 6; y < r.bottom() - 3; y += 6) {
                p.drawLine(r.left() + 3, y, r.left() + 8, y);
                // The three text strokes start 12, 32 and 52 px from the page's left edge, each 16
                // px long.
                for (int c = 0; c < 3; ++c) p.drawLine(r.left() + 12 + c * 20, y, r.left() + 28 + c * 20, y);
            }
        } else {
            // A sign's name as heading, its entries in two columns.
            p.drawLine(r.center().x() - 10, r.top() + 5, r.center().x() + 10, r.top() + 5);
            // Each half of the page width holds a column inset 4 px on both sides; at w 72 the
            // columns run from 4 to 32 and 40 to 68 past the page's left edge.
            for (int y = r.top() + 12; y < r.bottom() - 3; y += 6)
                for (int c = 0; c < 2; ++c) p.drawLine(r.left() + 4 + c * w / 2, y, r.left() + w / 2 - 4 + c * w / 2, y);
        }
    }
    // The outline marks focus; adjusting by -1 keeps the right and bottom edges inside the widget.
    if (BorderStyle == 1) {
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// Any mouse button chooses the sketch.
void LayoutSketch::mousePressEvent(QMouseEvent*) { emit Chosen(); }

void LayoutSketch::keyPressEvent(QKeyEvent* e) {
    // Space chooses; every other key goes to the base handler.
    if (e->key() == Qt::Key_Space) emit Chosen();
    else QWidget::keyPressEvent(e);
}

void LayoutSketch::focusInEvent(QFocusEvent* e) {
    // The flag is read by paintEvent, and update schedules the repaint that shows the outline.
    BorderStyle = 1;
    update();
    QWidget::focusInEvent(e);
}

// Clears the focus outline and repaints without it.
void LayoutSketch::focusOutEvent(QFocusEvent* e) {
    BorderStyle = 0;
    update();
    QWidget::focusOutEvent(e);
}

frmPrintOptions::frmPrintOptions(QWidget* parent) : QDialog(parent) {
    setObjectName("frmPrintOptions");
    setWindowTitle("Print options");
    setModal(true);
    // The three option buttons sit in one row at 132 px steps, and each click passes its index to
    // optWhat_Click.
    const char* optionTexts[] = {"Select signs", "Order", "Choose Result"};
    for (int i = 0; i < 3; ++i) {
        optWhat[i] = Named(new QRadioButton(optionTexts[i], this), "optWhat", i);
        optWhat[i]->setGeometry(8 + i * 132, 8, 128, 22);
        connect(optWhat[i], &QRadioButton::clicked, this, [this, i] { optWhat_Click(i); });
    }
    picSigns = Named(new QWidget(this), "picSigns");
    picOrder = Named(new QWidget(this), "picOrder");
    picResult = Named(new QWidget(this), "picResult");
    // The same default explanation goes on all three pages until ShowPrintOptions replaces each
    // text.
    const char* designText = "The following signs has been used in this programming, which should be printed ?";
    lblPrintOptionSelectSigns = Named(new QLabel(designText, picSigns), "lblPrintOptionSelectSigns");
    lblPrintOptionOrder = Named(new QLabel(designText, picOrder), "lblPrintOptionOrder");
    lblPrintOptionResult = Named(new QLabel(designText, picResult), "lblPrintOptionResult");
    for (QLabel* l : {lblPrintOptionSelectSigns, lblPrintOptionOrder, lblPrintOptionResult}) {
        l->setWordWrap(true);
        l->setGeometry(8, 2, kPageWidth - 16, 38);
    }

    // The range row: txtFrom and txtTom take the range typed, and lblFrom and lblTom show its
    // bounds. All stay hidden and disabled unless the request shows the range, and Done passes
    // txtFrom's enabled state to CheckPrintOptions.
    lblDestNo = Named(new QLabel("Dest No", picOrder), "lblDestNo");
    txtFrom = Named(new QLineEdit("9999", picOrder), "txtFrom");
    Label1 = Named(new QLabel("-", picOrder), "Label1");
    txtTom = Named(new QLineEdit("9999", picOrder), "txtTom");
    lblFrom = Named(new QLabel("1", picOrder), "lblFrom");
    lblTom = Named(new QLabel("9999", picOrder), "lblTom");
    // The filter selects the whole text whenever either range box gets focus.
    for (QLineEdit* box : {txtFrom, txtTom}) box->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(lblDestNo), static_cast<QWidget*>(txtFrom), static_cast<QWidget*>(Label1),
                       static_cast<QWidget*>(txtTom), static_cast<QWidget*>(lblFrom), static_cast<QWidget*>(lblTom)})
        w->hide();
    txtFrom->setEnabled(false);
    txtTom->setEnabled(false);

    // Sketch 1 is the side-by-side layout and sketch 2 the one-sign layout; both are 84 by 113
    // pixels at y 44, with x 16 and 212.
    picMode1 = Named(new LayoutSketch(1, picResult), "picMode1");
    picMode2 = Named(new LayoutSketch(2, picResult), "picMode2");
    picMode1->setGeometry(Px(240), Px(660), Px(1260), Px(1695));
    picMode2->setGeometry(Px(3180), Px(660), Px(1260), Px(1695));
    connect(picMode1, &LayoutSketch::Chosen, this, [this] { picMode1_Click(); });
    connect(picMode2, &LayoutSketch::Chosen, this, [this] { picMode2_Click(); });
    // The frame around the chosen sketch, 60 twips outside it on every
    // side: top, bottom, left, right.
    const QRect chosen = picMode1->geometry();
    // For sketch 1 right() is 99 and bottom() is 156, so the frame runs from x 12 to 103 and from
    // y 40 to 160.
    const int left = chosen.left() - Px(60), right = chosen.right() + Px(60);
    const int top = chosen.top() - Px(60), bottom = chosen.bottom() + Px(60);
    // The order is top, bottom, left, right; ChooseLayout and cmdDone test lineSelect[0]'s x as
    // the frame's left edge.
    const QRect lines[4] = {QRect(left, top, right - left + 1, 1), QRect(left, bottom, right - left + 1, 1),
                            QRect(left, top, 1, bottom - top + 1), QRect(right, top, 1, bottom - top + 1)};
    for (int k = 0; k < 4; ++k) {
        lineSelect[k] = Named(new QFrame(picResult), "lineSelect", k);
        lineSelect[k]->setFrameShape(QFrame::Box);
        lineSelect[k]->setGeometry(lines[k]);
        lineSelect[k]->setStyleSheet("background: black; border: 0");
    }

    // The timer runs from construction on, and each timeout flips the frame's visibility.
    timSelctedMode = new QTimer(this);
    timSelctedMode->setObjectName("timSelctedMode");
    timSelctedMode->setInterval(250);
    connect(timSelctedMode, &QTimer::timeout, this, [this] { timSelctedMode_Timer(); });
    timSelctedMode->start();

    cmdDone = Named(new QPushButton("Done", this), "cmdDone");
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
    // setChecked does not emit clicked, so the first page is shown by calling optWhat_Click
    // directly.
    optWhat[0]->setChecked(true);
    optWhat_Click(0);
    // Answer stays closed unless Done accepts.
    Answer.closed = true;
}

void frmPrintOptions::ShowPrintOptions(const PrintOptionsRequest& r) {
    setWindowTitle(Q(r.caption));
    for (int i = 0; i < 3; ++i) optWhat[i]->setText(Q(r.options[i]));
    lblPrintOptionSelectSigns->setText(Q(r.explanations[0]));
    lblPrintOptionOrder->setText(Q(r.explanations[1]));
    lblPrintOptionResult->setText(Q(r.explanations[2]));
    cmdDone->setText(Q(r.doneText));
    RestoreFormPlacement(this);

    // Rows are keyed 1..n in the three maps, so Rows() equals the sign count; each row starts
    // ticked, with an order list of 1..n.
    const int n = static_cast<int>(r.signNames.size());
    for (int i = 1; i <= n; ++i) {
        // Rows step 24 px down from 44: row 1 is at y 44 and row 3 at y 92.
        const int y = kRowTop + (i - 1) * kRowStep;
        auto* box = Named(new QCheckBox(Q(r.signNames[static_cast<size_t>(i - 1)]), picSigns), "chkSignWanted", i);
        box->setGeometry(16, y, 200, 22);
        box->setChecked(true);
        connect(box, &QCheckBox::clicked, this, [this, i] { chkSignWanted_Click(i); });
        chkSignWanted[i] = box;
        auto* name = Named(new QLabel(Q(r.signNames[static_cast<size_t>(i - 1)]), picOrder), "lblSignName", i);
        name->setGeometry(16, y, 120, 22);
        lblSignName[i] = name;
        auto* order = Named(new QComboBox(picOrder), "cboSignOrder", i);
        order->setGeometry(140, y, 56, 22);
        for (int k = 1; k <= n; ++k) order->addItem(QString::number(k));
        // Row i preselects position i, so every sign starts in its listed order.
        order->setCurrentIndex(i - 1);
        cboSignOrder[i] = order;
    }
    // With three signs rangeTop is 44 + 72 + 8 = 124, below the last row.
    const int rangeTop = kRowTop + n * kRowStep + 8;
    lblDestNo->setGeometry(16, rangeTop, 70, 22);
    txtFrom->setGeometry(90, rangeTop, 56, 22);
    Label1->setGeometry(150, rangeTop, 10, 22);
    txtTom->setGeometry(162, rangeTop, 56, 22);
    lblFrom->setGeometry(90, rangeTop + 24, 56, 18);
    lblTom->setGeometry(162, rangeTop + 24, 56, 18);
    // checkRange_ is kept for CheckPrintOptions when Done is pressed.
    checkRange_ = r.checkRange;
    if (r.rangeShown) {
        txtFrom->setEnabled(true);
        txtTom->setEnabled(true);
        txtFrom->setText(Q(r.from));
        txtTom->setText(Q(r.to));
        lblFrom->setText(Q(r.lowest));
        lblTom->setText(Q(r.highest));
        for (QWidget* w : {static_cast<QWidget*>(lblDestNo), static_cast<QWidget*>(txtFrom), static_cast<QWidget*>(Label1),
                           static_cast<QWidget*>(txtTom), static_cast<QWidget*>(lblFrom), static_cast<QWidget*>(lblTom)})
            w->show();
    }
    // The layout page shows its sketches and the frame around them whole.
    int sketchesBottom = 0;
    // lineSelect[1] is the bottom frame line at y 160, so sketchesBottom becomes 161, below the
    // sketches' 157.
    for (const QWidget* w : {static_cast<QWidget*>(picMode1), static_cast<QWidget*>(picMode2), static_cast<QWidget*>(lineSelect[1])})
        sketchesBottom = std::max(sketchesBottom, w->geometry().bottom() + 1);
    // The page takes the tallest need: with three signs max(160, 172, 165) is 172, and with none
    // it is 165.
    const int pageHeight = std::max({Px(2400), rangeTop + 48, sketchesBottom + 4});
    for (QWidget* page : {picSigns, picOrder, picResult}) page->setGeometry(0, kPageTop, kPageWidth, pageHeight);
    // Done sits 6 px below the pages, and the dialog is 40 px taller than pages plus top, so a 172
    // px page gives a height of 248.
    cmdDone->setGeometry(kPageWidth - 100, kPageTop + pageHeight + 6, 92, 26);
    setFixedSize(kPageWidth, kPageTop + pageHeight + 40);
}

// All three pages are hidden, then only the chosen one is shown; an index outside 0..2 leaves none
// visible.
void frmPrintOptions::optWhat_Click(int index) {
    picSigns->hide();
    picOrder->hide();
    picResult->hide();
    if (index == 0) picSigns->show();
    else if (index == 1) picOrder->show();
    else if (index == 2) picResult->show();
}

// The index clicked is not used; every row is rebuilt from the current ticks.
void frmPrintOptions::chkSignWanted_Click(int) {
    std::vector<bool> ticked;
    for (int i = 1; i <= Rows(); ++i) ticked.push_back(chkSignWanted[i]->isChecked());
    // RenumberPrintOrder yields a 1-based position per row; only ticked rows' values are read
    // below.
    const std::vector<int16_t> order = RenumberPrintOrder(ticked);
    int wanted = 0;
    for (bool t : ticked) wanted += t ? 1 : 0;
    for (int i = 1; i <= Rows(); ++i) {
        QComboBox* list = cboSignOrder[i];
        list->clear();
        const bool on = ticked[static_cast<size_t>(i - 1)];
        lblSignName[i]->setEnabled(on);
        list->setEnabled(on);
        if (!on) continue;
        // Ticked rows offer 1..wanted, so with 5 signs and 2 ticked each ticked list holds 1 and
        // 2. Unticked rows keep an empty, disabled list, which cmdDone reads as an empty order.
        for (int k = 1; k <= wanted; ++k) list->addItem(QString::number(k));
        list->setCurrentIndex(order[static_cast<size_t>(i - 1)] - 1);
    }
}

void frmPrintOptions::ChooseLayout(LayoutSketch* chosen, LayoutSketch* other) {
    // Returns when the frame's left edge is already 4 px left of the chosen sketch, so a second
    // click on the same sketch leaves the frame in place.
    if (lineSelect[0]->x() == chosen->x() - Px(60)) return;
    // Choosing sketch 2 shifts every line by 212 − 16 = 196, moving the left edge from 12 to 208;
    // choosing sketch 1 again shifts it back by −196.
    const int d = chosen->x() - other->x();
    for (QFrame* line : lineSelect) line->move(line->x() + d, line->y());
}

void frmPrintOptions::picMode1_Click() { ChooseLayout(picMode1, picMode2); }
void frmPrintOptions::picMode2_Click() { ChooseLayout(picMode2, picMode1); }

void frmPrintOptions::timSelctedMode_Timer() {
    // All four lines follow lineSelect[0]'s state, so they show and hide together.
    const bool show = lineSelect[0]->isHidden();
    for (QFrame* line : lineSelect) line->setVisible(show);
}

void frmPrintOptions::cmdDone_Click() {
    std::vector<bool> ticked;
    std::vector<std::string> orders;
    for (int i = 1; i <= Rows(); ++i) {
        ticked.push_back(chkSignWanted[i]->isChecked());
        // A row with an empty order list, that is an unticked sign, gives an empty order string.
        orders.push_back(cboSignOrder[i]->count() ? B(cboSignOrder[i]->currentText()) : std::string());
    }
    // txtFrom's enabled state tells CheckPrintOptions whether a range was offered at all.
    const PrintOptionsCheck c = CheckPrintOptions(orders, txtFrom->isEnabled(), B(txtFrom->text()), B(txtTom->text()), checkRange_);
    if (c.verdict != PrintOptionsVerdict::Accept) {
        // A refusal says why; the focus goes to the box to mend.
        Beep();
        MsgBox(c.why, vbExclamation);
        // Only these two verdicts move the focus; any other refusal leaves it where it was.
        if (c.verdict == PrintOptionsVerdict::FromOutOfRange) txtFrom->setFocus();
        if (c.verdict == PrintOptionsVerdict::ToAboveLimit) txtTom->setFocus();
        return;
    }
    // Only an accepted Done clears closed and fills the rest of Answer.
    Answer.closed = false;
    Answer.order = PrintOrderOfRows(ticked, orders);
    // The one-sign layout is chosen when the frame's left edge sits 4 px left of sketch 2.
    Answer.oneSignLayout = lineSelect[0]->x() == picMode2->x() - Px(60);
    Answer.from = B(txtFrom->text());
    Answer.to = B(txtTom->text());
    if (gSaveWinPos) SaveFormPlacement(this);
    accept();
}

// The close box and Escape both end here, so closed stays true.
void frmPrintOptions::reject() {
    Answer.closed = true;
    QDialog::reject();
}

bool frmPrintOptions::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn && (watched == txtFrom || watched == txtTom)) {
        auto* box = static_cast<QLineEdit*>(watched);
        // The select-all is deferred to the event loop so it runs after the box has finished its
        // own focus-in handling; the event itself still passes on.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return QDialog::eventFilter(watched, e);
}
