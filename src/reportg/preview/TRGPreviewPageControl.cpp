/*
 * Draws the sheet of the current print's page and keeps the list of prints attached to the
 * preview. AttachPrint records a print, makes it current and, in input grid mode, gives it an
 * editors object; DetachPrint undoes this, and the destructor does so for each print left. Each
 * paint draws frame, page and then editors, so the editors come into being at a paint and not at
 * the attachment.
 */
#include "TRGPreviewPageControl.h"

#include "RGPreviewPainting.h"
#include "TRGPreviewEditors.h"
#include "TRGPreviewScrollBox.h"
#include "reportg/model/design/ui/RGMenuItems.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>

TRGPreviewPageControl::TRGPreviewPageControl(TRGPreviewScrollBox *preview) : QWidget(nullptr), m_preview(preview)
{
    resize(100, 100);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TRGPreviewPageControl::~TRGPreviewPageControl()
{
    DetachAll();
}

void TRGPreviewPageControl::AttachPrint(TRGPrint *print)
{
    if (!print)
        return;
    // Attaching a print again is allowed: it is not listed twice but becomes current again, and
    // gets its editors if input grid mode has come on since.
    if (!IsAttached(print))
        m_prints.push_back(print);
    print->AttachPreviewControl(this);
    m_preview->setCurrentPrint(print);
    if (print->InputGridMode() && !Editors(print))
        m_editors.emplace_back(print, new TRGPreviewEditors(m_preview, print, this));
}

TRGPreviewEditors *TRGPreviewPageControl::Editors(const TRGPrint *print) const
{
    for (const auto &[owner, editors] : m_editors)
        if (owner == print)
            return editors;
    return nullptr;
}

void TRGPreviewPageControl::DetachPrint(TRGPrint *print)
{
    auto found = std::find(m_prints.begin(), m_prints.end(), print);
    if (found == m_prints.end())
        return;
    m_prints.erase(found);
    for (auto it = m_editors.begin(); it != m_editors.end(); ++it)
        if (it->first == print) {
            // The editors go while the print is still usable, because their destructor clears
            // hooks they filled on it.
            delete it->second;
            m_editors.erase(it);
            break;
        }
    print->AttachPreviewControl(nullptr);
    if (m_preview->CurrentPrint() == print)
        m_preview->setCurrentPrint(nullptr);
}

void TRGPreviewPageControl::DetachAll()
{
    // Ends because each DetachPrint erases its print from the list before anything else.
    while (!m_prints.empty())
        DetachPrint(m_prints.back());
}

bool TRGPreviewPageControl::IsAttached(const TRGPrint *print) const
{
    return std::find(m_prints.begin(), m_prints.end(), print) != m_prints.end();
}

void TRGPreviewPageControl::NotifyPageAdded(TRGPageInfo *page)
{
    m_preview->NotifyPageAdded(page);
}

bool TRGPreviewPageControl::IsInKeyDown() const
{
    return m_preview->IsInKeyDown();
}

void TRGPreviewPageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const QColor shadow = palette().color(QPalette::Shadow);
    // The last two pixels right and below are the shadow, which starts 2 pixels in. At 100 by 100
    // the frame covers 0 to 97 and the shadow columns and rows 98 and 99, from 2 on.
    painter.fillRect(QRect(0, 0, w - 3, h - 3), Qt::white);
    painter.setPen(shadow);
    painter.drawRect(QRect(0, 0, w - 3, h - 3));
    painter.fillRect(QRect(QPoint(w - 2, 2), QPoint(w - 1, h - 1)), shadow);
    painter.fillRect(QRect(QPoint(2, h - 2), QPoint(w - 1, h - 1)), shadow);
    if (TRGPrint *print = m_preview->CurrentPrint()) {
        provideHelpMenu(*print);
        // In edit mode the page's editors go over it (made at the first
        // paint, placed at every one), inside the control's one-pixel frame.
        TRGPreviewEditors *editors = Editors(print);
        if (rgPaintPreviewPage(painter, *print, m_preview->Zoom()) && editors && print->InputGridMode())
            editors->PaintEditors(painter, 1, 1);
    }
    // Ended by hand so that OnAfterPaint runs with no painter active on the widget.
    painter.end();
    if (OnAfterPaint)
        OnAfterPaint();
}

void TRGPreviewPageControl::provideHelpMenu(const TRGPrint &print)
{
    // Called at every paint, but the menu is made once and then kept as a child of the control.
    if (!print.FieldHelpWanted || m_helpMenu)
        return;
    m_helpMenu = new QMenu(this);
    rgAddMenuItem(m_helpMenu, QStringLiteral("Aide"), [this] { m_preview->FieldHelp(this); });
}

void TRGPreviewPageControl::mousePressEvent(QMouseEvent *event)
{
    // The position is kept only once a field-help handler is connected.
    if (event->button() == Qt::RightButton && m_preview->FieldHelpConnected())
        m_preview->RememberHelpPosition(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void TRGPreviewPageControl::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_helpMenu) {
        // The base class ignores the event, which passes it on to the parent widget.
        QWidget::contextMenuEvent(event);
        return;
    }
    m_helpMenu->popup(event->globalPos());
    event->accept();
}
