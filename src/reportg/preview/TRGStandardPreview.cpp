/*
 * Assembles a window from the tool bar, the explorer and the preview, and ties their lifetimes
 * together. ShowFrame links a frame to the preview or cuts the link, and the destructor cuts both
 * links first. The first show event asks for the first page, and closing deletes the window, which
 * is also what ends ShowModal.
 */
#include "TRGStandardPreview.h"

#include "TRGPreviewExplorer.h"
#include "TRGPreviewScrollBox.h"
#include "TRGPreviewToolBar.h"

#include "platform/ui/ModalOwnerActivation.h"
#include "platform/ui/WindowPlacement.h"

#include <QEventLoop>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

TRGStandardPreview::TRGStandardPreview(QWidget *parent)
    : QWidget(parent, Qt::Window), RGPreviewToolbar(new TRGPreviewToolBar(this)),
      RGPreviewExplorer(new TRGPreviewExplorer), pBottom(new QSplitter(Qt::Horizontal, this)),
      m_preview(new TRGPreviewScrollBox(this, this))
{
    // The window deletes itself on closing, so it must be created with new, as the factory below
    // does.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(549, 361);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(RGPreviewToolbar);
    layout->addWidget(pBottom, 1);
    // The explorer is created without a parent; the splitter becomes its parent here and deletes
    // it.
    pBottom->addWidget(RGPreviewExplorer);
    pBottom->addWidget(m_preview);
    pBottom->setStretchFactor(1, 1);
    RGPreviewExplorer->resize(146, RGPreviewExplorer->height());
    RGPreviewExplorer->hide();
    m_preview->setFrameShape(QFrame::NoFrame);
    m_preview->OnQuit = [this] { close(); };
    // No closing while all pages print; the preview asks its own question
    // first.
    m_preview->SavedCloseQuery = [this] { return !m_preview->Printing(); };
    ShowFrame(RGPreviewToolbar, true);
}

// Child widgets are deleted by the QWidget destructor, after this body, so the frames and the
// preview all still exist here.
TRGStandardPreview::~TRGStandardPreview()
{
    // The frames leave the preview before it goes.
    RGPreviewToolbar->SetPreview(nullptr);
    RGPreviewExplorer->SetPreview(nullptr);
}

void TRGStandardPreview::ShowFrame(TRGFramePreview *frame, bool visible)
{
    // A hidden frame gets a null preview and so has nothing left to act on.
    frame->SetPreview(visible ? m_preview : nullptr);
    frame->setVisible(visible);
}

void TRGStandardPreview::HideZoomButtons()
{
    RGPreviewToolbar->sbZoomToFit->hide();
    RGPreviewToolbar->sbZoomToWidth->hide();
    RGPreviewToolbar->sbZoomNormal->hide();
}

void TRGStandardPreview::HidePDFButtons()
{
    RGPreviewToolbar->PrintPDFPageSpeedButton->hide();
    RGPreviewToolbar->PrintPDFReportSpeedButton->hide();
}

void TRGStandardPreview::Show()
{
    WindowPlacement::ShowMaximized(this);
}

void TRGStandardPreview::ShowModal()
{
    // The window printed from is active again once the preview is gone.
    ModalOwnerActivation ownerActivation;
    QEventLoop loop;
    // The loop ends when the window is destroyed, not merely hidden. This object no longer exists
    // once exec() returns, so no member may be used after it.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    setWindowModality(Qt::ApplicationModal);
    WindowPlacement::ShowMaximized(this);
    loop.exec();
}

void TRGStandardPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    // Show events come again when the window is hidden and shown; the flag is set before the call
    // so that a nested one cannot ask for a second page.
    m_shown = true;
    // The first page is generated when the form appears.
    m_preview->NextPage();
}

void rgInstallStandardPreview()
{
    // Each call makes a new window without a parent and hands out only its preview; the window
    // frees itself on closing.
    rgSetStandardPreviewFactory([]() -> TRGPreview * { return (new TRGStandardPreview)->Preview(); });
}
