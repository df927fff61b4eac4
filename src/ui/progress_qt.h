// The progress window of a long run (platform/progress.h): a text, a bar
// and Cancel. The main window repaints while the run goes on but takes no
// clicks; Cancel (or Escape) asks the run to stop, and the window itself
// cannot be closed before the run ends.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);
    void Show(const QString& text, int done, int total);
    bool Cancelled() const { return cancelled_; }

    QLabel* lblProgress = nullptr;
    QProgressBar* pgbProgress = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void cmdCancel_Click();
    bool cancelled_ = false;
};

namespace kv {
// A run starts: until it ends, the user's clicks, keys and close requests
// reach only the dialogs it opens (its questions and messages) and no
// other window.
void StartRunInput();
// The window of the run in hand, created at its first showing.
void ShowRunProgress(const QString& text, int done, int total);
// The run ends: its window closes and the windows take input again.
void EndRunProgress();
// Whether the window system's pending events are to run now: always
// outside a run; during one at most every few hundredths of a second, so
// that the windows repaint in step with the eye and not at every row.
bool RunEventsDue();
// A run is going.
bool RunGoing();
// The user pressed Cancel on the window of the run in hand.
bool RunCancelRequested();
}  // namespace kv
