/*
 * Implements the print target and print dialogs on top of Qt. DoBegin sends the job to the default
 * printer or, when the environment variable is set or no default printer exists, to a PDF. It then
 * sets the painter's window to the page measured in twips. Filled boxes of one colour are
 * collected and drawn together, and every other drawing call flushes them first. DoEnd finishes
 * the painter and copies a PDF from its temporary folder to its final path through SafeWriteFile.
 * PrintSession installs both objects for its own lifetime.
 */
#include "ui/print_qt.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <stdexcept>

#include "app/printpage.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/safefile.h"
#include "ui/frmPrintOptions.h"
#include "ui/frmPrintSignText.h"
#include "ui/qtbridge_qt.h"

using namespace kv;

namespace {

constexpr double kPdfMarginInch = 0.25;

// The value holds red in the lowest byte, green in the next and blue in the third, so 0x0000FF
// gives pure red.
QColor ColourOf(int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

// The printed font: DejaVu Sans at its size in twips (20 a point).
QFont FontOf(const PrintFont& f) {
    QFont font("DejaVu Sans");
    font.setStyleHint(QFont::SansSerif);
    // The painter's window is in twips, so the pixel size is points × 20: a 10-point font becomes
    // 200 units, rounded and kept at least 1.
    font.setPixelSize(std::max(1, static_cast<int>(f.size * 20 + 0.5)));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

}  // namespace

QtPrintTarget::QtPrintTarget(std::string fallbackPdf) : fallbackPdf_(std::move(fallbackPdf)) {}

QtPrintTarget::~QtPrintTarget() { AbortDoc(); }

double QtPrintTarget::TextWidth(const std::string& text) const {
    // The font's pixel size is in twips, so the measured width is in the same twips as the page.
    return QFontMetricsF(FontOf(Font())).horizontalAdvance(Q(text));
}

double QtPrintTarget::TextHeight() const { return QFontMetricsF(FontOf(Font())).lineSpacing(); }

bool QtPrintTarget::DoBegin(int16_t orientation) {
    // The environment variable wins over everything else. The fallback file is used only when no
    // default printer exists, and an empty path means the job goes to a printer.
    const QByteArray pdf = qgetenv("KIVAR_PRINT_PDF");
    pdfPath_.clear();
    if (!pdf.isEmpty()) pdfPath_ = B(QString::fromLocal8Bit(pdf));
    else if (QPrinterInfo::defaultPrinter().isNull()) pdfPath_ = fallbackPdf_;
    // A file of the program's is not written over, nor another file unasked.
    if (!pdfPath_.empty() && !MayWritePrintout(pdfPath_)) {
        declined_ = true;
        return false;
    }

    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!pdfPath_.empty()) {
        // The PDF is made in a folder of its own and reaches its name
        // through the safe writer when the job ends.
        tempDir_ = std::make_unique<QTemporaryDir>();
        if (!tempDir_->isValid()) return false;
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(tempDir_->filePath("print.pdf"));
        // An A4 page whose printable area leaves a quarter inch all round,
        // as a printer's does.
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setFullPage(false);
        printer_->setPageMargins(QMarginsF(kPdfMarginInch, kPdfMarginInch, kPdfMarginInch, kPdfMarginInch),
                                 QPageLayout::Inch);
    }
    painter_ = std::make_unique<QPainter>();
    // On failure both objects are dropped, so the later Do* calls find no painter and draw
    // nothing.
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        printer_.reset();
        return false;
    }
    const QRectF page = printer_->pageRect(QPrinter::DevicePixel);
    const double res = printer_->resolution();
    // Converts device pixels to twips: a PDF page 7.77 inches wide inside its margins gives about
    // 11186 twips at any resolution.
    pageWidth_ = page.width() * 1440.0 / res;
    pageHeight_ = page.height() * 1440.0 / res;
    painter_->setWindow(0, 0, static_cast<int>(pageWidth_), static_cast<int>(pageHeight_));
    // The viewport in device pixels maps that twip window onto the printable area.
    painter_->setViewport(0, 0, static_cast<int>(page.width()), static_cast<int>(page.height()));
    painter_->setRenderHint(QPainter::Antialiasing, false);
    return true;
}

void QtPrintTarget::DrawFilledBoxes() {
    if (filled_.empty()) return;
    if (painter_) {
        painter_->save();
        painter_->setPen(Qt::NoPen);
        painter_->setBrush(filledColour_);
        // The whole batch goes out in a single call, with no pen and the batch's brush.
        painter_->drawRects(filled_.data(), static_cast<int>(filled_.size()));
        painter_->restore();
    }
    // The list is cleared even without a painter, so boxes never carry over to a later job.
    filled_.clear();
}

void QtPrintTarget::Finish() {
    DrawFilledBoxes();
    // For a PDF, the file is complete only once the painter has ended.
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
    printer_.reset();
}

std::string QtPrintTarget::DoEnd() {
    Finish();
    if (pdfPath_.empty()) return "";
    QFile made(tempDir_->filePath("print.pdf"));
    std::string error;
    if (!made.open(QIODevice::ReadOnly)) {
        error = B(made.errorString());
    } else {
        // Piece by piece: a printout of hundreds of megabytes is never held
        // in memory whole.
        constexpr qint64 kPiece = 1 << 20;
        try {
            SafeWriteFile(
                pdfPath_,
                [&](SafeFileOut& out) {
                    QByteArray piece;
                    while (!(piece = made.read(kPiece)).isEmpty())
                        out.Write(std::string_view(piece.constData(), static_cast<size_t>(piece.size())));
                    // read returns empty both at the end of the file and on an error. The check
                    // after the loop turns a failed read into an exception, which the catch below
                    // turns into the error text.
                    if (made.error() != QFileDevice::NoError) throw std::runtime_error(B(made.errorString()));
                },
                &error);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
    }
    // Removes the temporary PDF whether the copy succeeded or not.
    tempDir_.reset();
    if (error.empty()) return pdfPath_;
    MsgBox(FileMessage(pdfPath_, error), vbExclamation);
    // A failed copy is reported here and gives "" like a printer job.
    return "";
}

void QtPrintTarget::DoAbort() {
    filled_.clear();
    // Only a printer job is aborted at the printer; a PDF job's file vanishes with its temporary
    // folder.
    if (printer_ && pdfPath_.empty()) printer_->abort();
    Finish();
    tempDir_.reset();
}

void QtPrintTarget::DoNewPage() {
    DrawFilledBoxes();
    // Pending boxes are drawn first, so they stay on the page they belong to.
    if (printer_) printer_->newPage();
}

void QtPrintTarget::DoFont(const PrintFont& font) {
    if (painter_) painter_->setFont(FontOf(font));
}

void QtPrintTarget::DoText(double x, double y, const std::string& text) {
    if (!painter_) return;
    DrawFilledBoxes();
    painter_->setPen(Qt::black);
    // y is the top of the text, and drawText takes the baseline, so the font's ascent is added.
    painter_->drawText(QPointF(x, y + QFontMetricsF(FontOf(Font())).ascent()), Q(text));
}

void QtPrintTarget::DoLine(double x1, double y1, double x2, double y2, int32_t colour) {
    if (!painter_) return;
    DrawFilledBoxes();
    // A pen width of 0 is cosmetic: one device pixel wide whatever the window scaling.
    painter_->setPen(QPen(ColourOf(colour), 0));
    painter_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void QtPrintTarget::DoBox(double x1, double y1, double x2, double y2, bool filled, int32_t colour) {
    if (!painter_) return;
    // Normalizing allows the corners to come in any order.
    const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    if (filled) {
        // Drawn in turns of at most this many boxes.
        constexpr size_t kMostWaiting = 8192;
        const QColor c = ColourOf(colour);
        // A change of colour, or 8192 waiting boxes, flushes the batch first, so the 8193rd box of
        // one colour starts a new batch.
        if (!filled_.empty() && (c != filledColour_ || filled_.size() >= kMostWaiting)) DrawFilledBoxes();
        filledColour_ = c;
        filled_.push_back(r);
    } else {
        DrawFilledBoxes();
        painter_->setPen(QPen(Qt::black, 0));
        painter_->setBrush(Qt::NoBrush);
        painter_->drawRect(r);
    }
}

void QtPrintDialogs::ShowSignText(PrintTextFields& fields, bool printerOutput) {
    frmPrintSignText dlg(main_);
    dlg.SetFields(fields, printerOutput);
    dlg.exec();
    // The close box leaves the fields as Done does.
    dlg.TakeFields(fields);
}

PrintOptionsAnswer QtPrintDialogs::ShowPrintOptions(const PrintOptionsRequest& request) {
    frmPrintOptions dlg(main_);
    dlg.ShowPrintOptions(request);
    dlg.exec();
    // The answer is read after exec has returned.
    return dlg.Answer;
}

// The states are 0 normal, 1 minimized and 2 maximized. Minimized is tested first, and no main
// window counts as normal.
int16_t QtPrintDialogs::MainWindowState() {
    if (!main_) return 0;
    if (main_->isMinimized()) return 1;
    return main_->isMaximized() ? 2 : 0;
}

// Any value other than 1 or 2 shows the window normally.
void QtPrintDialogs::SetMainWindowState(int16_t state) {
    if (!main_) return;
    if (state == 1) main_->showMinimized();
    else if (state == 2) main_->showMaximized();
    else main_->showNormal();
}

// The destructor body clears both registrations before the members are destroyed, so they are
// never registered after they are gone.
PrintSession::PrintSession(QWidget* mainWindow, const std::string& fallbackPdf)
    : target_(fallbackPdf), dialogs_(mainWindow) {
    SetPrintTarget(&target_);
    SetPrintDialogs(&dialogs_);
}

PrintSession::~PrintSession() {
    SetPrintTarget(nullptr);
    SetPrintDialogs(nullptr);
}
