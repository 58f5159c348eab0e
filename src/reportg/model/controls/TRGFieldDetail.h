#pragma once
// The control of a detail field: a block of lines with a wording each and
// a total, which the application supplies at generation time and the layout
// prints with these settings. The wordings have a font of their own that
// follows the control's while ParentFont is on.
#include "TRGField.h"

#include <memory>

class TRGFieldDetail : public TRGField
{
    DECLARE_CLASS(TRGFieldDetail, TRGField)
public:
    static void PublishProperties(TPropertyPublisher<TRGFieldDetail> &p);

    explicit TRGFieldDetail(TComponent *owner);
    ~TRGFieldDetail() override;

    bool Detail() const { return m_detail; }
    void SetDetail(bool value) { m_detail = value; }
    const QString &DetailWordingDisplayFormat() const { return m_wordingDisplayFormat; }
    void SetDetailWordingDisplayFormat(const QString &value) { m_wordingDisplayFormat = value; }
    int DetailWordingDisplayFormatStyleIndex() const { return m_wordingDisplayFormatStyleIndex; }
    void SetDetailWordingDisplayFormatStyleIndex(int value) { m_wordingDisplayFormatStyleIndex = value; }
    // Owned. Setting it directly turns ParentFont off.
    TFont *DetailWordingFont() const { return m_wordingFont.get(); }
    void SetDetailWordingFont(const TFont *value) { m_wordingFont->Assign(value); }
    int DetailWordingHOffset() const { return m_wordingHOffset; }
    void SetDetailWordingHOffset(int value) { m_wordingHOffset = value; }
    std::uint32_t DetailLines() const { return m_detailLines; }
    void SetDetailLines(std::uint32_t value) { m_detailLines = value; }
    bool DetailSort() const { return m_detailSort; }
    void SetDetailSort(bool value) { m_detailSort = value; }
    // Always True, whatever it is given.
    bool TotalOnTop() const { return true; }
    void SetTotalOnTop(bool) {}
    // Height of a wording line, measured from the wording font.
    int WordingLineHeight() const { return m_wordingLineHeight; }

    // Refuses a field that is no detail field.
    void SetCustomField(TRGCustomField *Field) override;
    // The application name of its field.
    QString GetDefaultXMLRelativeContext() const override;
    bool IsXMLContainer() const override { return true; }

    void AssignPublishedProperties(const TRGGraphicControl *source) override;
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override;

protected:
    bool AcceptsDetailField() const override { return true; }
    void FontChanged() override;
    void ParentFontChanged() override;

private:
    void WordingFontChanged();
    void TakeControlFont();

    bool m_detail = true;
    QString m_wordingDisplayFormat;
    int m_wordingDisplayFormatStyleIndex = 0;
    std::unique_ptr<TFont> m_wordingFont;
    bool m_takingControlFont = false;
    int m_wordingHOffset = 20;
    std::uint32_t m_detailLines = 0;
    bool m_detailSort = true;
    int m_wordingLineHeight = 0;
};
