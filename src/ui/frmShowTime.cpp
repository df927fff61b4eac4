/*
 * Plays a simulation run by sim_ in this window, which also serves as the simulation's view. sim_
 * calls the view methods to load the window, place copies of sign pictures, raise them and show
 * it. Run starts the show and the timer ticks sim_ while GoOn holds, while Next steps by hand.
 * Cancel, the close box and the end of a run go through Finish, which runs once: it stops the
 * simulation if loaded, tells frmHead and deletes the window later.
 */
#include "ui/frmShowTime.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "data/language.h"
#include "data/signtable.h"
#include "engine/signpictures.h"
#include "platform/host.h"
#include "ui/frmHead.h"
#include "ui/headwidgets_qt.h"
#include "ui/qtbridge_qt.h"

using namespace kv;

namespace {
constexpr int kMargin = 8, kButtonWidth = 80, kButtonHeight = 24, kMinWidth = 260;

SignPicture* PictureOfSign(frmHead* head, int16_t address) {
    // Returns null for a non-sign address or a graphic index outside 0..kMaxSignPictures-1, and
    // callers then skip the picture.
    if (!IsSignAddress(address)) return nullptr;
    const int16_t k = SignInfoOf(address).GraphicIndex;
    return k >= 0 && k < kMaxSignPictures ? head->picSign[static_cast<size_t>(k)] : nullptr;
}
}  // namespace

frmShowTime::frmShowTime(frmHead* head) : QWidget(head, Qt::Window), head_(head) {
    setObjectName("frmShowTime");
    // Closing does not delete the window; Finish's deleteLater does.
    setAttribute(Qt::WA_DeleteOnClose, false);
    cmdAvbryt = new QPushButton(this);
    cmdAvbryt->setObjectName("cmdAvbryt");
    cmdNext = new QPushButton(this);
    cmdNext->setObjectName("cmdNext");
    timSim = new QTimer(this);
    timSim->setObjectName("timSim");
    timSim->setInterval(kTickMs);
    connect(cmdAvbryt, &QPushButton::clicked, this, [this] { cmdAvbryt_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(timSim, &QTimer::timeout, this, [this] {
        // Each tick advances the simulation only while GoOn holds.
        if (sim_.GoOn()) sim_.Tick();
    });

    // Form_Load.
    SetFormIcon(this, "Kivar32.ico", false);
    RestoreFormPlacement(this);
    SetCaptions();
}

void frmShowTime::SetCaptions() {
    cmdAvbryt->setText(Q(gTextS2));
    const std::string next = LangText("S3100");
    // A text of "0" is taken as none, and "Next" is shown instead.
    cmdNext->setText(Q(next == "0" ? "Next" : next));
}

void frmShowTime::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) SetCaptions();
    QWidget::changeEvent(e);
}

frmShowTime::~frmShowTime() = default;

bool frmShowTime::Run(int16_t n) {
    // If the show cannot start, Finish runs at once and the caller gets false.
    if (!sim_.Show(n)) {
        Finish();
        return false;
    }
    timSim->start();
    return true;
}

void frmShowTime::cmdAvbryt_Click() {
    SetGoOn(false);
    Finish();
}

void frmShowTime::cmdNext_Click() {
    SetGoOn(false);
    // Once finished, Next does nothing.
    if (finished_) return;
    // The timer is stopped so no tick runs during the manual step; a step that reports the run
    // over ends the show.
    timSim->stop();
    SetBusy(true);
    const bool running = sim_.ShowNext();
    SetBusy(false);
    if (running) timSim->start();
    else Finish();
}

void frmShowTime::Finish() {
    // Cancel, the close box and the end of a run can each reach here; any call after the first
    // returns at once.
    if (finished_) return;
    finished_ = true;
    timSim->stop();
    // sim_.Stop runs only while the window is loaded, so it is skipped after UnloadWindow.
    if (loaded_) sim_.Stop();
    head_->EndShowtime();
    // deleteLater defers the deletion, since Finish is called from this window's own handlers.
    deleteLater();
}

void frmShowTime::closeEvent(QCloseEvent* e) {
    SetGoOn(false);
    Finish();
    e->accept();
}

void frmShowTime::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int y = height() - kButtonHeight - kMargin;
    cmdAvbryt->setGeometry(width() - kButtonWidth - kMargin, y, kButtonWidth, kButtonHeight);
    // At width 260 Cancel stands at x 172 and Next at x 84, both 8 px above the bottom.
    cmdNext->setGeometry(width() - 2 * (kButtonWidth + kMargin), y, kButtonWidth, kButtonHeight);
}

// ------------------------------------------------------------------ SimulationView

void frmShowTime::LayoutSignPictures() { head_->LayoutSignPictures(false, false); }

void frmShowTime::LoadWindow() { loaded_ = true; }

void frmShowTime::ShowWindow(const std::string& caption) {
    setWindowTitle(Q(caption));
    // With groups 100 and 50 px high, nextTop is 166 and the window 166 + 16 + 24 + 8 = 214 high;
    // the width is at least 260.
    resize(std::max(widest_ + 2 * kMargin, kMinWidth), nextTop_ + 2 * kMargin + kButtonHeight + kMargin);
    show();
    raise();
    activateWindow();
}

void frmShowTime::UnloadWindow() {
    // loaded_ is cleared so Finish will not stop the simulation again.
    loaded_ = false;
    timSim->stop();
    SaveFormPlacement(this);
    hide();
}

void frmShowTime::HideMainWindow() { head_->hide(); }

void frmShowTime::AddPagePicture(int16_t index, int16_t group, int16_t address) {
    SignPicture* picture = PictureOfSign(head_, address);
    if (!picture) return;
    // copy() makes a deep copy, so later drawing on the sign's surface leaves the shown picture
    // unchanged.
    const QImage image = picture->Surface().copy();
    auto place = groupPlace_.find(group);
    // The first picture of a group opens a new place 8 px below the last one, and only its size
    // moves nextTop_ and widest_. Later pictures of that group sit at the same point on top of it,
    // and BringToFront picks which one shows.
    if (place == groupPlace_.end()) {
        place = groupPlace_.emplace(group, QPoint(kMargin, nextTop_ + kMargin)).first;
        nextTop_ += kMargin + image.height();
        widest_ = std::max(widest_, image.width());
    }
    auto* label = new QLabel(this);
    label->setObjectName("picShow");
    label->setProperty("Index", index);
    label->setPixmap(QPixmap::fromImage(image));
    label->setGeometry(QRect(place->second, image.size()));
    label->show();
    picShow[index] = label;
}

void frmShowTime::RemovePagePictures() {
    // Deleting the labels and resetting the places and sizes makes the next fill start from the
    // top.
    for (auto& [index, label] : picShow) delete label;
    picShow.clear();
    groupPlace_.clear();
    nextTop_ = 0;
    widest_ = 0;
}

void frmShowTime::BringToFront(int16_t index) {
    const auto it = picShow.find(index);
    if (it != picShow.end()) it->second->raise();
}

void frmShowTime::ShowTextCursor(bool on) { head_->Curs_2000->setVisible(on); }

void frmShowTime::ClearSignPicture(int16_t address) {
    if (SignPicture* picture = PictureOfSign(head_, address)) picture->Cls();
}
