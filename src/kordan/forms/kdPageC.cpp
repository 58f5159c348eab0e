#include "kdPageC.h"

#include "kordan/controls/IKDRecordControl.h"
#include "kordan/controls/kdColor.h"
#include "kordan/controls/kdCommitActiveControl.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/TForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>

#include <algorithm>

namespace {

// Tone of the tab colours (240 scale).
constexpr int TabLightness = 213;
constexpr int TabSaturation = 213;

bool activeControlIsRecordControl()
{
    auto *form = qobject_cast<TForm *>(QApplication::activeWindow());
    return form && dynamic_cast<IKDRecordControl *>(form->ActiveControl()) != nullptr;
}

} // namespace

// The tab bar of the page control: owner-drawn tabs, and the page-change
// check before a click selects another tab.
class TKDTabBar : public QTabBar
{
public:
    explicit TKDTabBar(TKDPageControl *control) : QTabBar(control), m_control(control) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        m_control->m_commitNeeded = event->button() == Qt::LeftButton && activeControlIsRecordControl();
        const int index = tabAt(event->position().toPoint());
        if (index >= 0 && index != currentIndex() && !m_control->CanChange()) {
            event->accept();
            return;
        }
        QTabBar::mousePressEvent(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        m_control->m_commitNeeded = false;
        if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && !m_control->CanChange()) {
            event->accept();
            return;
        }
        QTabBar::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int i = 0; i < count(); ++i) {
            QRect rect = tabRect(i);
            const bool selected = i == currentIndex();
            if (selected)
                rect = rect.adjusted(2, 0, 2 - 3, 0);
            else
                rect = rect.adjusted(-1, 0, -1, 1);
            QFont font = m_control->TabFont();
            if (auto *page = qobject_cast<TKDTabSheet *>(m_control->widget(i)); page && !page->ParentTabFont())
                font = page->TabFont();
            if (m_control->BoldSelectedTab())
                font.setBold(selected);
            painter.setFont(font);
            m_control->DrawTab(painter, i, rect, selected ? TOwnerDrawState(odSelected) : TOwnerDrawState(0));
        }
    }

private:
    TKDPageControl *m_control;
};

void TKDTabSheetGlyphObject::SetBitmapName(const QString &value)
{
    TKDBitmapObject::SetBitmapName(value);
    if (m_changed)
        m_changed();
}

void TKDTabSheetGlyphObject::SetDll(TKDResDll value)
{
    TKDBitmapObject::SetDll(value);
    if (m_changed)
        m_changed();
}

TKDTabSheet::TKDTabSheet(QWidget *parent)
    : QWidget(parent), m_glyph(std::make_unique<TKDTabSheetGlyphObject>(this, [this] {
          if (TKDPageControl *control = PageControl())
              kdUpdateTabImages(control);
      }))
{
}

TKDTabSheet::~TKDTabSheet() = default;

TKDPageControl *TKDTabSheet::PageControl() const
{
    // A page sits in the page control's stack.
    QWidget *stack = parentWidget();
    return stack ? qobject_cast<TKDPageControl *>(stack->parentWidget()) : nullptr;
}

void TKDTabSheet::SetTabColor(TColor value)
{
    m_tabColor = value;
    if (TKDPageControl *control = PageControl())
        control->tabBar()->update();
}

void TKDTabSheet::SetImageIndex(int value)
{
    m_imageIndex = value;
    if (TKDPageControl *control = PageControl())
        control->updateTabIcons();
}

void TKDTabSheet::SetTabFont(const QFont &value)
{
    m_tabFont = value;
    TKDPageControl *control = PageControl();
    if (control && control->m_propagating)
        return;
    m_parentTabFont = false;
    if (control)
        control->pageFontChanged(this);
}

void TKDTabSheet::SetParentTabFont(bool value)
{
    m_parentTabFont = value;
    if (!value)
        return;
    if (TKDPageControl *control = PageControl()) {
        m_tabFont = control->TabFont();
        control->RefreshTabs();
    }
}

TKDPageControl::TKDPageControl(QWidget *parent) : QTabWidget(parent), m_tabFont(ControlLook::Font(this))
{
    setTabBar(new TKDTabBar(this));
}

TKDPageControl::~TKDPageControl() = default;

void TKDPageControl::SetDefaultDrawing(bool value)
{
    m_defaultDrawing = value;
    tabBar()->update();
}

void TKDPageControl::SetTabFont(const QFont &value)
{
    m_tabFont = value;
    PropagateTabFont();
}

bool TKDPageControl::BoldSelectedTab() const
{
    return !kdLook9x();
}

void TKDPageControl::ApplyTabFont()
{
    // The largest page font sizes the tabs (the last of equals wins).
    int chosen = 0;
    qreal largest = 0;
    for (int i = 0; i < count(); ++i) {
        auto *page = qobject_cast<TKDTabSheet *>(widget(i));
        const QFont &font = page && !page->ParentTabFont() ? page->TabFont() : m_tabFont;
        if (font.pointSizeF() >= largest && font.pointSizeF() > 0) {
            largest = font.pointSizeF();
            chosen = i;
        }
    }
    QFont font = m_tabFont;
    if (auto *page = qobject_cast<TKDTabSheet *>(widget(chosen)); page && !page->ParentTabFont())
        font = page->TabFont();
    font.setBold(BoldSelectedTab());
    tabBar()->setFont(font);
}

QFont TKDPageControl::WindowTabFont() const
{
    return tabBar()->font();
}

void TKDPageControl::RefreshTabs()
{
    ApplyTabFont();
    update();
    tabBar()->update();
    for (int i = 0; i < count(); ++i)
        widget(i)->update();
}

void TKDPageControl::PropagateTabFont()
{
    m_propagating = true;
    for (int i = 0; i < count(); ++i)
        if (auto *page = qobject_cast<TKDTabSheet *>(widget(i)); page && page->ParentTabFont())
            page->m_tabFont = m_tabFont;
    m_propagating = false;
    RefreshTabs();
}

void TKDPageControl::pageFontChanged(TKDTabSheet *)
{
    RefreshTabs();
}

int TKDPageControl::AddGlyph(const TKDBitmapObject &glyph)
{
    const QString key = glyph.GetText();
    if (auto it = m_glyphIndex.constFind(key); it != m_glyphIndex.constEnd())
        return *it;
    // Tabs are drawn inside paint events, where no exception may leave: a
    // missing bitmap draws nothing.
    const QImage image = glyph.LoadBitmapHandle();
    QPixmap pixmap = QPixmap::fromImage(image);
    if (!image.isNull()) {
        // The bottom-left pixel's colour is transparent.
        const QColor transparent = image.pixelColor(0, image.height() - 1);
        pixmap.setMask(pixmap.createMaskFromColor(transparent));
    }
    m_glyphs.append(pixmap);
    const int index = int(m_glyphs.size()) - 1;
    m_glyphIndex.insert(key, index);
    return index;
}

TImageList *TKDPageControl::Images() const
{
    if (m_images)
        return m_images;
    return m_spacing ? const_cast<TImageList *>(&m_spacingList) : nullptr;
}

void TKDPageControl::SetImages(TImageList *images)
{
    m_images = images;
    kdUpdateTabImages(this);
}

void TKDPageControl::updateTabIcons()
{
    const TImageList *images = Images();
    for (int i = 0; i < count(); ++i) {
        QIcon icon;
        if (images) {
            auto *page = qobject_cast<TKDTabSheet *>(widget(i));
            if (page && !page->Glyph()->BitmapName().isEmpty())
                icon = QIcon(GlyphImage(AddGlyph(*page->Glyph())));
            else if (page && page->ImageIndex() >= 0 && page->ImageIndex() < images->Count())
                icon = QIcon(images->Image(page->ImageIndex()));
        }
        setTabIcon(i, icon);
    }
    update();
}

void TKDPageControl::DrawTab(QPainter &painter, int index, const QRect &rect, TOwnerDrawState state)
{
    QRect r = rect;
    const bool bottom = tabPosition() == QTabWidget::South;
    if (m_defaultDrawing) {
        if (bottom)
            r.translate(0, -1);
        auto *page = qobject_cast<TKDTabSheet *>(widget(index));
        TColor color = page ? page->TabColor() : ControlLook::Color(this);
        if (!IsSystemColor(color) && kdScreenColorDepth() > 15)
            color = kdAdjustColor(color, TabLightness, TabSaturation);
        painter.fillRect(r, ToQColor(color));
        painter.setPen(ToQColor(kdContrastColor(color, clBtnText)));
        QRect textRect = r;
        if (const TImageList *images = Images()) {
            // A page's glyph first, else the page's image of the list.
            const QPixmap *image = nullptr;
            if (page && !page->Glyph()->BitmapName().isEmpty())
                image = &m_glyphs.at(AddGlyph(*page->Glyph()));
            else if (page && page->ImageIndex() >= 0 && page->ImageIndex() < images->Count())
                image = &images->Image(page->ImageIndex());
            if (image) {
                const int textWidth = painter.fontMetrics().horizontalAdvance(tabText(index));
                const int x = std::max(r.center().x() - textWidth / 2 - image->width() / 2 - 3, r.left() + 2);
                int y = std::max(r.center().y() - image->height() / 2 - 2, r.top());
                if (bottom)
                    --y;
                painter.drawPixmap(x, y + 3, *image);
                textRect.setLeft(textRect.left() + image->width());
            }
        }
        if (tabPosition() == QTabWidget::North)
            textRect.translate(0, 1);
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, tabText(index));
    }
    if (OnDrawTab)
        OnDrawTab(this, index, index, rect, state);
}

bool TKDPageControl::CanChange()
{
    if (m_commitNeeded) {
        m_commitNeeded = false;
        if (!kdCommitActiveControl())
            return false;
    }
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    return allow;
}

void TKDPageControl::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    if (auto *page = qobject_cast<TKDTabSheet *>(widget(index)); page && page->ParentTabFont())
        page->m_tabFont = m_tabFont;
    kdUpdateTabImages(this);
    ApplyTabFont();
}

void TKDPageControl::tabRemoved(int index)
{
    QTabWidget::tabRemoved(index);
    kdUpdateTabImages(this);
    ApplyTabFont();
}

void TKDPageControl::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Tab and Ctrl+Shift+Tab change page without a commit.
    const bool ctrlTab = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
                         && (event->modifiers() & Qt::ControlModifier);
    if (ctrlTab) {
        m_commitNeeded = false;
        if (!CanChange()) {
            event->accept();
            return;
        }
    }
    QTabWidget::keyPressEvent(event);
}

bool kdHasTabGlyphs(TKDPageControl *pageControl)
{
    if (pageControl->HasOwnImages())
        return false;
    for (int i = 0; i < pageControl->count(); ++i)
        if (auto *page = qobject_cast<TKDTabSheet *>(pageControl->widget(i));
            page && !page->Glyph()->BitmapName().isEmpty())
            return true;
    return false;
}

void kdUpdateTabImages(TKDPageControl *pageControl)
{
    if (!pageControl->HasOwnImages())
        pageControl->m_spacing = kdHasTabGlyphs(pageControl);
    pageControl->updateTabIcons();
}

void kdSelectNextPage(QTabWidget *pages, bool goForward)
{
    const int n = pages->count();
    const int step = goForward ? 1 : -1;
    for (int i = 1; i < n; ++i) {
        const int index = ((pages->currentIndex() + step * i) % n + n) % n;
        if (pages->isTabVisible(index)) {
            pages->setCurrentIndex(index);
            return;
        }
    }
}
