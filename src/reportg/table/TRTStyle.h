#pragma once
// A set of fonts and colours a table builder takes before it builds: the
// builder's own Style at its Execute, the serial builder's for its tables
// that have none. A value the user set by hand on the builder or one of
// its descriptors (its Modified flag) is left as it is.
#include "platform/component/Component.h"
#include "platform/rtl/Color.h"

#include <array>
#include <memory>

class TFont;
class TRTCustomBuilder;

class TRTStyle : public TComponent
{
    DECLARE_CLASS(TRTStyle, TComponent)
public:
    explicit TRTStyle(TComponent *owner);
    ~TRTStyle() override;

    // Owned fonts, Arial in the builder's default character set, of the
    // size the resources give (-1 points).
    // Column titles.
    TFont *TitleFont() const { return m_titleFont.get(); }
    // Foot captions and total rows (the builder's LowTableFont).
    TFont *TableFootFont() const { return m_tableFootFont.get(); }
    // Group captions: level 1, level 2, level 3 and deeper.
    TFont *GroupFont(int level) const;
    // Column values.
    TFont *DataFont() const { return m_dataFont.get(); }

    // Title band fill, clWhite.
    TColor TitleBandColor() const { return m_titleBandColor; }
    void SetTitleBandColor(TColor value) { m_titleBandColor = value; }
    // Table foot and document foot fill, clWhite.
    TColor TableFootColor() const { return m_tableFootColor; }
    void SetTableFootColor(TColor value) { m_tableFootColor = value; }
    // Group band fill, clWhite.
    TColor GroupColor() const { return m_groupColor; }
    void SetGroupColor(TColor value) { m_groupColor = value; }
    bool GrayedLines() const { return m_grayedLines; }
    void SetGrayedLines(bool value) { m_grayedLines = value; }
    bool UserColor() const { return m_userColor; }
    void SetUserColor(bool value) { m_userColor = value; }

    // True only while ApplyTo runs, so that the builder does not count the
    // style's values as set by hand.
    bool Applying() const { return m_applying; }
    // Copies the style into builder: its colours, flags and foot font, the
    // fonts of its columns and of its groups (high groups numbered in list
    // order, then low groups in reverse order), each unless its Modified
    // flag is set. Raise EAssertionFailed for a null builder.
    virtual void ApplyTo(TRTCustomBuilder *builder);

private:
    std::unique_ptr<TFont> m_titleFont;
    std::unique_ptr<TFont> m_tableFootFont;
    std::array<std::unique_ptr<TFont>, 3> m_groupFonts;
    std::unique_ptr<TFont> m_dataFont;
    TColor m_titleBandColor = clWhite;
    TColor m_tableFootColor = clWhite;
    TColor m_groupColor = clWhite;
    bool m_grayedLines = false;
    bool m_userColor = false;
    bool m_applying = false;
};
