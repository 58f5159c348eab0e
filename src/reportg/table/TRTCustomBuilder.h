#pragma once
// The base of table builders: the column list, the general font and the
// table colours, the style hook and the stream the caller gives as the
// template and receives the result in.
#include "RTStyleUsed.h"
#include "platform/component/Component.h"
#include "platform/rtl/Color.h"

#include <memory>

class TFont;
class TGraphicsObject;
class TKDContainer;
class TRTCustomBuilderData;
class TRTStyle;
class TStream;

class TRTCustomBuilder : public TComponent
{
    DECLARE_CLASS(TRTCustomBuilder, TComponent)
public:
    explicit TRTCustomBuilder(TComponent *owner);
    // The columns leave the list (they are not freed).
    ~TRTCustomBuilder() override;

    // --- columns, in column order (not owned) -------------------------------
    TKDContainer *Columns() const { return m_columns.get(); }
    int ColumnCount() const;
    // Raise EListError for an index out of range.
    TRTCustomBuilderData *Column(int index) const;

    // --- properties ---------------------------------------------------------
    // Arial. While GeneralFont is on, setting it copies it into the columns.
    TFont *Font() const { return m_font.get(); }
    void SetFont(TFont *value);
    // Turning it on copies Font into every column; from then on the
    // columns' font setters are ignored.
    bool GeneralFont() const { return m_generalFont; }
    void SetGeneralFont(bool value);
    // The setters of these four and a change of Font count as set by hand
    // (their Modified flag), except while loading or taking a style.
    bool GrayedLines() const { return m_grayedLines; }
    void SetGrayedLines(bool value);
    // Title band fill (spelt "Hight" in streams).
    TColor HightTableColor() const { return m_hightTableColor; }
    void SetHightTableColor(TColor value);
    // Table foot and document foot fill; clWhite: no fill shape.
    TColor LowTableColor() const { return m_lowTableColor; }
    void SetLowTableColor(TColor value);
    bool UserColor() const { return m_userColor; }
    void SetUserColor(bool value);
    // Applied by Execute; forgotten when it is freed.
    TRTStyle *Style() const { return m_style; }
    void SetStyle(TRTStyle *value);

    // Style tracking, read-only. StyleUsed follows the flags: stNone when
    // all five are set, stPartial when some are.
    bool ModifiedFont() const { return m_modifiedFont; }
    bool ModifiedHighTableColor() const { return m_modifiedHighTableColor; }
    bool ModifiedLowTableColor() const { return m_modifiedLowTableColor; }
    bool ModifiedGrayedLines() const { return m_modifiedGrayedLines; }
    bool ModifiedUserColor() const { return m_modifiedUserColor; }
    TStyleUsed StyleUsed() const { return m_styleUsed; }
    // stCompleted clears the Modified flags, stNone sets them.
    void SetStyleUsed(TStyleUsed value);
    // True while a style is copied into this builder: what it sets then is
    // not the user's, here or in the descriptors. Set by TRTStyle::ApplyTo
    // only.
    bool TakingStyle() const { return m_takingStyle; }
    void setTakingStyle(bool value) { m_takingStyle = value; }
    // The change handler of Font; any other font is reported to the user as
    // unknown.
    void FontChanged(TGraphicsObject *Sender);

    // The template read before the build and the result written after it,
    // both from position 0; not owned, not published.
    TStream *Stream() const { return m_stream; }
    void SetStream(TStream *stream) { m_stream = stream; }

    // --- operations ---------------------------------------------------------
    // Copies Font into the font and title font of every column.
    virtual void ApplyGeneralFont();
    // Builds the report; nothing in the base.
    virtual void Execute();

    // Called by the columns when one that counts in the table width
    // changed, joined or left; nothing in the base.
    virtual void CheckDesignWidth();

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    void renumberColumns();
    // Sets flag, outside loading and style taking, and StyleUsed with it.
    void markModified(bool &flag);

    std::unique_ptr<TKDContainer> m_columns;
    std::unique_ptr<TFont> m_font;
    bool m_generalFont = false;
    bool m_grayedLines = false;
    TColor m_hightTableColor = clYellow;
    TColor m_lowTableColor = clWhite;
    bool m_userColor = false;
    TRTStyle *m_style = nullptr;
    bool m_modifiedFont = false;
    bool m_modifiedHighTableColor = false;
    bool m_modifiedLowTableColor = false;
    bool m_modifiedGrayedLines = false;
    bool m_modifiedUserColor = false;
    TStyleUsed m_styleUsed = stCompleted;
    bool m_takingStyle = false;
    TStream *m_stream = nullptr;
};
