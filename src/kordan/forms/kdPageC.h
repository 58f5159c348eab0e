#pragma once
// The framework's page control: it draws its own tabs (each page's colour,
// font and bitmap) and commits the field being edited before it lets the
// user change page with the mouse; a refused commit keeps the page.
#include "kordan/controls/KdObject.h"
#include "platform/ui/Colors.h"
#include "platform/ui/TImageList.h"
#include "platform/ui/UiEvents.h"

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QTabWidget>

#include <functional>
#include <memory>

class TKDPageControl;

class TKDTabSheetGlyphObject : public TKDBitmapObject
{
public:
    TKDTabSheetGlyphObject(QWidget *control, std::function<void()> changed)
        : TKDBitmapObject(control), m_changed(std::move(changed))
    {
    }
    void SetBitmapName(const QString &value) override;
    void SetDll(TKDResDll value) override;

private:
    std::function<void()> m_changed;
};

class TKDTabSheet : public QWidget
{
    Q_OBJECT

public:
    explicit TKDTabSheet(QWidget *parent = nullptr);
    ~TKDTabSheet() override;

    // The page control the page is in, or nullptr.
    TKDPageControl *PageControl() const;

    TKDTabSheetGlyphObject *Glyph() const { return m_glyph.get(); }
    TColor TabColor() const { return m_tabColor; }
    void SetTabColor(TColor value);
    const QFont &TabFont() const { return m_tabFont; }
    // A font of the page's own: ParentTabFont becomes False.
    void SetTabFont(const QFont &value);
    bool ParentTabFont() const { return m_parentTabFont; }
    // True takes the control's TabFont.
    void SetParentTabFont(bool value);
    // The image of the control's Images drawn on the tab of a page that
    // names no glyph; -1 (a new page's) for none.
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int value);

private:
    friend class TKDPageControl;
    std::unique_ptr<TKDTabSheetGlyphObject> m_glyph;
    TColor m_tabColor = clBtnFace;
    QFont m_tabFont;
    bool m_parentTabFont = true;
    int m_imageIndex = -1;
};

enum TOwnerDrawStateFlag : unsigned { odSelected = 0x01, odFocus = 0x10 };
using TOwnerDrawState = unsigned;

class TKDPageControl : public QTabWidget
{
    Q_OBJECT

public:
    using TKDDrawTabEvent = std::function<void(QWidget *Control, int VisibleIndex, int GeneralIndex,
                                               const QRect &Rect, TOwnerDrawState State)>;
    // AllowChange starts True; False keeps the page.
    using TTabChangingEvent = std::function<void(QObject *Sender, bool &AllowChange)>;

    explicit TKDPageControl(QWidget *parent = nullptr);
    ~TKDPageControl() override;

    bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool value);
    const QFont &TabFont() const { return m_tabFont; }
    // Given to every page that follows the control's tab font.
    void SetTabFont(const QFont &value);
    // The font set on the tab bar: the largest page tab font, bold when the
    // selected tab is drawn bold.
    QFont WindowTabFont() const;
    // The selected tab is bold unless the old look is on.
    bool BoldSelectedTab() const;

    void ApplyTabFont();
    // ApplyTabFont, then repaints the control and every page.
    void RefreshTabs();
    // Every framework page that follows the control's font takes TabFont.
    void PropagateTabFont();
    // Index of the glyph in the glyph list, loading it on first use.
    int AddGlyph(const TKDBitmapObject &glyph);
    // The image list of the tabs: the one given to SetImages, else the
    // spacing list while a page names a glyph, else nullptr.
    TImageList *Images() const;
    // Not owned; the list must outlive the control or be taken back first.
    // nullptr gives the tabs back to the pages' glyphs.
    void SetImages(TImageList *images);
    bool HasOwnImages() const { return m_images != nullptr; }
    // Tabs reserve room for a glyph (some page names one and no list of the
    // control's own is given).
    bool HasSpacingImages() const { return m_spacing; }
    const QPixmap &GlyphImage(int index) const { return m_glyphs.at(index); }

    // Paints one tab on painter; virtual so that descendants draw their own.
    virtual void DrawTab(QPainter &painter, int index, const QRect &rect, TOwnerDrawState state);

    // Before a page change by the user: commits the active control when the
    // change comes from a mouse click while a framework edit or check box
    // has the focus, then asks OnChanging. False keeps the page.
    bool CanChange();

    TKDDrawTabEvent OnDrawTab;
    TTabChangingEvent OnChanging;

protected:
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class TKDTabBar;
    friend class TKDTabSheet;
    friend void kdUpdateTabImages(TKDPageControl *pageControl);
    void pageFontChanged(TKDTabSheet *page);
    // Each tab's icon reserves the room of what DrawTab draws on it.
    void updateTabIcons();

    QFont m_tabFont;
    QHash<QString, int> m_glyphIndex;
    QList<QPixmap> m_glyphs;
    TImageList *m_images = nullptr;
    // Holds no image: handed to the tabs, it only makes them keep room for
    // the pages' glyphs.
    TImageList m_spacingList;
    bool m_defaultDrawing = true;
    bool m_commitNeeded = false;
    bool m_propagating = false;
    bool m_spacing = false;
};

// Whether any framework page of the control names a glyph; False when the
// control has an image list of its own.
bool kdHasTabGlyphs(TKDPageControl *pageControl);
// Without an image list of the control's own, the spacing list is set
// exactly while a page names a glyph.
void kdUpdateTabImages(TKDPageControl *pageControl);

// Selects the next (or previous) visible page after the current one,
// wrapping around; nothing when no other page is visible.
void kdSelectNextPage(QTabWidget *pages, bool goForward);
