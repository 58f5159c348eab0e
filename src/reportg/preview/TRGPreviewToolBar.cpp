/*
 * Builds a strip of buttons that drives a preview and mirrors its state. Clicks go to whatever
 * Preview() returns at that moment; page and zoom news comes back through the link object, and
 * paints come back through the page control's OnAfterPaint callback. PreviewChanged moves that
 * callback from the old preview to the new one and refreshes the display. AfterPaint looks for
 * word-processing editors on the page and records the result in m_hasWPEdit, which UpdateHeight
 * needs to show or hide the lower bar. Focus events caught by eventFilter decide which editor that
 * bar serves.
 */
#include "TRGPreviewToolBar.h"

#include "RGPreviewGlyphs.h"
#include "TRGPreviewLink.h"
#include "TRGPreviewPageControl.h"
#include "TRGPreviewScrollBox.h"
#include "reportg/engine/TRGPageInfo.h"
#include "kordan/grid/kdGrid.h"
#include "reportg/editors/IRGEditorValue.h"
#include "reportg/editors/TRGWPEdit.h"
#include "reportg/editors/TRGWPEditToolBar.h"
#include "reportg/engine/TRGPrint.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace {

// The tool bar's link: page changes and zoom changes update it.
class TRGPreviewLinkToolBar : public TRGPreviewLink
{
public:
    explicit TRGPreviewLinkToolBar(TRGPreviewToolBar &toolBar) : m_toolBar(toolBar) {}
    void Notify(quint8 event, TRGPageInfo *) override
    {
        // The end of an update matches both tests, so it refreshes the label and the zoom buttons;
        // the two other events refresh just their own half.
        if (event == rgpePageChanged || event == rgpeUpdateEnded)
            m_toolBar.UpdatePageInfo();
        if (event == rgpeZoomChanged || event == rgpeUpdateEnded)
            m_toolBar.UpdateZoomButtons();
    }

private:
    TRGPreviewToolBar &m_toolBar;
};

// The editors whose entry moves the word-processing bar.
// A list's panel is one of them in name only: its button takes the focus.
bool toolBarAttachesOnEnter(QObject *child)
{
    return rgEditorValue(child) || dynamic_cast<const TKDCustomGrid *>(child);
}

} // namespace

TRGPreviewToolBar::TRGPreviewToolBar(QWidget *parent) : TRGFramePreview(parent), m_zoomGroup(new QButtonGroup(this))
{
    setLink(std::make_unique<TRGPreviewLinkToolBar>(*this));
    setFixedHeight(33);
    setMinimumWidth(448);
    // Reads back the 33 fixed above and keeps it as the height of the button row. It is both the
    // top of the lower bar and the base of UpdateHeight: with a lower bar 28 high the frame
    // becomes 33 + 28 = 61.
    m_baseHeight = height();
    // Positions are given by hand for buttons 25 wide: 37, 62 and 87 touch each other, while the
    // group ending at 87 + 25 = 112 leaves a gap of 8 before the next one at 120.
    ExitSpeedButton = addButton(8, QStringLiteral("Fermer"), QStringLiteral("I_FERMER"),
                                &TRGPreviewToolBar::ExitSpeedButtonClick);
    sbZoomToFit = addButton(37, QStringLiteral("Taille écran"), QStringLiteral("I_PAGE_ENTIERE"),
                            &TRGPreviewToolBar::sbZoomToFitClick);
    sbZoomToWidth = addButton(62, QStringLiteral("Pleine largeur"), QStringLiteral("I_PAGE_LARGEUR"),
                              &TRGPreviewToolBar::sbZoomToWidthClick);
    sbZoomNormal = addButton(87, QStringLiteral("Taille réelle"), QStringLiteral("I_PAGE_TAILLE_REEL"),
                             &TRGPreviewToolBar::sbZoomNormalClick);
    FirstPageSpeedButton = addButton(120, QStringLiteral("Première page"), QStringLiteral("I_PAGEDEB"),
                                     &TRGPreviewToolBar::FirstPageSpeedButtonClick);
    PreviousPageSpeedButton = addButton(145, QStringLiteral("Page précédente"), QStringLiteral("I_PAGEPREC"),
                                        &TRGPreviewToolBar::PreviousPageSpeedButtonClick);
    NextPageSpeedButton = addButton(170, QStringLiteral("Page suivante"), QStringLiteral("I_PAGESUIV"),
                                    &TRGPreviewToolBar::NextPageSpeedButtonClick);
    LastPageSpeedButton = addButton(195, QStringLiteral("Dernière page"), QStringLiteral("I_PAGEFIN"),
                                    &TRGPreviewToolBar::LastPageSpeedButtonClick);
    PrintPageSpeedButton = addButton(229, QStringLiteral("Imprimer la page courante"), QStringLiteral("I_IMPRIMER"),
                                     &TRGPreviewToolBar::PrintPageSpeedButtonClick);
    PrintReportSpeedButton = addButton(254, QStringLiteral("Imprimer toutes les pages"),
                                       QStringLiteral("I_IMPRIMER_PLUSIEUR"),
                                       &TRGPreviewToolBar::PrintReportSpeedButtonClick);
    PrintPDFPageSpeedButton = addButton(279, QStringLiteral("Imprimer la page courante en PDF"),
                                        QStringLiteral("I_IMPRIMER_PDF"),
                                        &TRGPreviewToolBar::PrintPDFPageSpeedButtonClick);
    PrintPDFReportSpeedButton = addButton(304, QStringLiteral("Imprimer toutes les pages en PDF"),
                                          QStringLiteral("I_IMPRIMER_PLUSIEUR_PDF"),
                                          &TRGPreviewToolBar::PrintPDFReportSpeedButtonClick);
    // The group is exclusive, so checking one button raises the other two; UpdateZoomButtons
    // counts on this and never unchecks anything itself.
    for (QToolButton *zoom : {sbZoomToFit, sbZoomToWidth, sbZoomNormal}) {
        zoom->setCheckable(true);
        m_zoomGroup->addButton(zoom);
    }
    m_zoomGroup->setExclusive(true);
    // Matches mode 1, which UpdateZoomButtons also assumes while there is no preview.
    sbZoomNormal->setChecked(true);

    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::Panel);
    bevel->setFrameShadow(QFrame::Sunken);
    // The panel ends at 342 + 93 = 435, inside the minimum width of 448. The label is created
    // after it and so is drawn on top.
    bevel->setGeometry(342, 5, 93, 23);
    PageNumberLabel = new QLabel(QStringLiteral("Page :"), this);
    PageNumberLabel->setGeometry(350, 5, 83, 23);

    // Under the buttons, the frame's whole width; hidden until an edited page
    // holds a word-processing editor.
    RGWPEditToolbar = new TRGWPEditToolBar(this);
    RGWPEditToolbar->setGeometry(0, m_baseHeight, width(), RGWPEditToolbar->height());
    RGWPEditToolbar->hide();
}

TRGPreviewToolBar::~TRGPreviewToolBar()
{
    // The callback set by PreviewChanged captures this, so it must not stay in the page control
    // once the tool bar is gone.
    unhookPreview();
}

void TRGPreviewToolBar::unhookPreview()
{
    // m_hooked is a QPointer and reads null once the preview has been destroyed, so a preview that
    // went first is simply skipped.
    if (m_hooked && m_hooked->PageControl())
        m_hooked->PageControl()->OnAfterPaint = nullptr;
    m_hooked = nullptr;
}

QToolButton *TRGPreviewToolBar::addButton(int left, const QString &hint, const QString &bitmap,
                                          void (TRGPreviewToolBar::*click)())
{
    auto *button = new QToolButton(this);
    button->setGeometry(left, 4, 25, 25);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // A click must not take the focus, or the editor being typed in would lose it each time a
    // button is used.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(rgPreviewIcon(bitmap));
    button->setObjectName(bitmap);
    connect(button, &QToolButton::clicked, this, click);
    return button;
}

// The callback is moved only when the preview differs from the hooked one. If the new preview has
// no page control yet, m_hooked stays null and the next call tries again. The refresh below runs
// in every case, also with no preview, and then shows page 0 and the normal zoom.
void TRGPreviewToolBar::PreviewChanged()
{
    TRGPreviewScrollBox *preview = Preview();
    if (m_hooked != preview) {
        unhookPreview();
        if (preview && preview->PageControl()) {
            preview->PageControl()->OnAfterPaint = [this] { AfterPaint(); };
            m_hooked = preview;
        }
    }
    UpdatePageInfo();
    UpdateZoomButtons();
    UpdateHeight();
}

void TRGPreviewToolBar::AfterPaint()
{
    TRGPreviewScrollBox *preview = Preview();
    // The editors are children of the page control.
    QObjectList children;
    if (preview && preview->PageControl())
        children = preview->PageControl()->children();
    // Worked out afresh at each paint, so the flag drops again when the last such editor has left
    // the page. Only direct children of the page control are looked at.
    m_hasWPEdit = std::any_of(children.cbegin(), children.cend(),
                              [](const QObject *child) { return dynamic_cast<const TRGWPEdit *>(child); });
    if (m_hasWPEdit) {
        // Installing again only moves the filter to the front.
        for (QObject *child : std::as_const(children))
            if (toolBarAttachesOnEnter(child))
                child->installEventFilter(this);
        // Detaching first means that an editor which no longer has the focus does not keep the
        // bar; the window's focus widget then gets it back if it is a word-processing editor.
        AttachWPToolBar(nullptr);
        if (auto *focused = dynamic_cast<TRGWPEdit *>(window()->focusWidget()))
            AttachWPToolBar(focused);
    }
    UpdateHeight();
}

// Keeps at most one editor tied to the bar: the one served so far is released before the new one
// is linked. A sender of another type makes the cast null, which leaves the bar without an editor.
void TRGPreviewToolBar::AttachWPToolBar(QWidget *sender)
{
    auto *editor = dynamic_cast<TRGWPEdit *>(sender);
    TRGWPEdit *served = RGWPEditToolbar->Editor();
    if (served && served != editor)
        served->SetWPToolBar(nullptr);
    if (editor)
        editor->SetWPToolBar(RGWPEditToolbar);
    RGWPEditToolbar->SetEditor(editor);
}

// Without a preview or a print the bar is hidden. Changing the height can bring a resize event,
// and resizeEvent calls this method again; the second call computes the same height, so the
// exchange ends there.
void TRGPreviewToolBar::UpdateHeight()
{
    TRGPreviewScrollBox *preview = Preview();
    const TRGPrint *print = preview ? preview->CurrentPrint() : nullptr;
    const bool shown = print && print->InputGridMode() && m_hasWPEdit;
    RGWPEditToolbar->setVisible(shown);
    setFixedHeight(m_baseHeight + (shown ? RGWPEditToolbar->height() : 0));
}

bool TRGPreviewToolBar::eventFilter(QObject *watched, QEvent *event)
{
    // The bar is attached on the way in, and the event then goes to the base class, whose answer
    // is returned, so taking the focus works as usual for the editor.
    if (event->type() == QEvent::FocusIn && toolBarAttachesOnEnter(watched))
        AttachWPToolBar(static_cast<QWidget *>(watched));
    return TRGFramePreview::eventFilter(watched, event);
}

// FrameResize: the bar keeps the frame's width under the buttons.
void TRGPreviewToolBar::resizeEvent(QResizeEvent *event)
{
    TRGFramePreview::resizeEvent(event);
    RGWPEditToolbar->setGeometry(0, m_baseHeight, width(), RGWPEditToolbar->height());
    UpdateHeight();
}

void TRGPreviewToolBar::UpdatePageInfo()
{
    TRGPreviewScrollBox *preview = Preview();
    TRGPrint *print = preview ? preview->CurrentPrint() : nullptr;
    const TRGPageInfo *page = print ? print->GetCurrentPageInfo() : nullptr;
    const int number = page ? page->PageNumber() : 0;
    // A missing page counts as a first page here. The buttons are hidden but never shown again by
    // this method: a grid first seen on page 3 of its report keeps them until page 1 is displayed,
    // then loses them for the later pages too.
    if (print && print->InputGridMode() && (!page || page->PageNumberInReport <= 1)) {
        FirstPageSpeedButton->hide();
        LastPageSpeedButton->hide();
        PrintReportSpeedButton->hide();
    }
    // Shows the number from PageNumber(), not the PageNumberInReport tested above, and 0 when
    // there is no page.
    PageNumberLabel->setText(QStringLiteral("Page : %1").arg(number));
}

void TRGPreviewToolBar::UpdateZoomButtons()
{
    TRGPreviewScrollBox *preview = Preview();
    const quint8 mode = preview ? preview->ZoomMode() : 1;
    // Uses the same codes as the click handlers: 0 fits the page, 2 fits the width, and any other
    // value falls back to the normal size.
    QToolButton *down = mode == 0 ? sbZoomToFit : mode == 2 ? sbZoomToWidth : sbZoomNormal;
    down->setChecked(true);
}

// The mode is set only when it changes, but the buttons are always refreshed. The click has
// already pushed its button down, so with no preview a click on sbZoomToFit would otherwise leave
// it down; the refresh puts sbZoomNormal back.
void TRGPreviewToolBar::zoomTo(quint8 mode)
{
    if (TRGPreviewScrollBox *preview = Preview(); preview && preview->ZoomMode() != mode)
        preview->SetZoomMode(mode);
    UpdateZoomButtons();
}

void TRGPreviewToolBar::ExitSpeedButtonClick()
{
    if (TRGPreviewScrollBox *preview = Preview())
        preview->Quit();
}

void TRGPreviewToolBar::sbZoomToFitClick()
{
    zoomTo(0);
}

void TRGPreviewToolBar::sbZoomToWidthClick()
{
    zoomTo(2);
}

void TRGPreviewToolBar::sbZoomNormalClick()
{
    zoomTo(1);
}

void TRGPreviewToolBar::FirstPageSpeedButtonClick()
{
    if (TRGPreviewScrollBox *preview = Preview())
        preview->FirstPage();
}

void TRGPreviewToolBar::PreviousPageSpeedButtonClick()
{
    if (TRGPreviewScrollBox *preview = Preview())
        preview->PreviousPage();
}

void TRGPreviewToolBar::NextPageSpeedButtonClick()
{
    if (TRGPreviewScrollBox *preview = Preview())
        preview->NextPage();
}

void TRGPreviewToolBar::LastPageSpeedButtonClick()
{
    if (TRGPreviewScrollBox *preview = Preview())
        preview->LastPage();
}

// While the PDF buttons show, the print buttons go to paper; hidden, the
// run's PDF setting applies to them too.
void TRGPreviewToolBar::PrintPageSpeedButtonClick()
{
    // isHidden() tells whether the PDF button itself was hidden, whereas isVisible() would also
    // depend on the tool bar being on screen. With the PDF button showing, this passes false.
    if (TRGPreviewScrollBox *preview = Preview())
        preview->PrintPage(PrintPDFPageSpeedButton->isHidden());
}

void TRGPreviewToolBar::PrintReportSpeedButtonClick()
{
    // Looks at the PDF button for the whole report, the counterpart of this one, so each pair of
    // buttons follows its own state.
    if (TRGPreviewScrollBox *preview = Preview())
        preview->PrintReport(PrintPDFReportSpeedButton->isHidden());
}

void TRGPreviewToolBar::PrintPDFPageSpeedButtonClick()
{
    if (TRGPreviewScrollBox *preview = Preview())
        preview->PrintPDFPage();
}

void TRGPreviewToolBar::PrintPDFReportSpeedButtonClick()
{
    if (TRGPreviewScrollBox *preview = Preview())
        preview->PrintPDFReport();
}
