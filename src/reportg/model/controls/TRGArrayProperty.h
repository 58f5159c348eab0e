#pragma once
// The grid settings of an array control, and the array page state the
// layout keeps on them while it prints the control's occurrences.
#include "platform/component/Persistent.h"
#include "platform/graphics/TFont.h"

#include <cstdint>
#include <memory>

class TRGCustomFieldExportControl;

// Where the layout is in an array between pages (design pixels).
struct TRGArrayPageState
{
    int RowIndex = 0;
    int RowCount = 0;
    int RowHeight = 0;
    int GridWidth = 0;
    int GridRowHeight = 0;
    int TitleHeight = 0;
    int ColumnWidth = 0;
    int StartShift = 0;
    int RowsHeight = 0;
    bool FollowsTitle = false;
    bool FollowsRows = false;
};

class TRGArrayProperty : public TPersistent
{
    DECLARE_CLASS(TRGArrayProperty, TPersistent)
public:
    // HeightFixed, HideGridIndicator, HideGridTitle, MaxDisplayOccurrence,
    // MaxOccurrence, NoGap, Title, TitleFont, XMLRelativeContext (written
    // when it differs from its default).
    static void PublishProperties(TPropertyPublisher<TRGArrayProperty> &p);

    // TitleFont takes the control's font. control may be null.
    explicit TRGArrayProperty(TRGCustomFieldExportControl *control);
    ~TRGArrayProperty() override;

    TRGCustomFieldExportControl *Control() const { return m_control; }

    bool HeightFixed() const { return m_heightFixed; }
    void SetHeightFixed(bool value) { m_heightFixed = value; }
    bool HideGridIndicator() const { return m_hideGridIndicator; }
    void SetHideGridIndicator(bool value) { m_hideGridIndicator = value; }
    bool HideGridTitle() const { return m_hideGridTitle; }
    void SetHideGridTitle(bool value) { m_hideGridTitle = value; }
    std::uint32_t MaxDisplayOccurrence() const { return m_maxDisplayOccurrence; }
    void SetMaxDisplayOccurrence(std::uint32_t value) { m_maxDisplayOccurrence = value; }
    std::uint32_t MaxOccurrence() const { return m_maxOccurrence; }
    void SetMaxOccurrence(std::uint32_t value) { m_maxOccurrence = value; }
    bool NoGap() const { return m_noGap; }
    void SetNoGap(bool value) { m_noGap = value; }
    const QString &Title() const { return m_title; }
    void SetTitle(const QString &value) { m_title = value; }
    // Owned.
    TFont *TitleFont() const { return m_titleFont.get(); }
    void SetTitleFont(const TFont *value) { m_titleFont->Assign(value); }
    // The owning control's relative context.
    QString XMLRelativeContext() const;
    void SetXMLRelativeContext(const QString &value);
    // The application name of the control's field, empty otherwise.
    QString DefaultXMLRelativeContext() const;

    // The two numbers the layout's array printing starts from (-1 and 17).
    int LayoutIndex = -1;
    int LayoutRowHeight = 17;
    TRGArrayPageState PageState;

    // HideGridIndicator, HideGridTitle, MaxDisplayOccurrence, MaxOccurrence,
    // Title, TitleFont and the relative context of another array setting
    // (HeightFixed and NoGap are not copied).
    void Assign(const TPersistent *source) override;
    // Those same seven are equal.
    bool IsEqual(const TRGArrayProperty *other) const;

private:
    TRGCustomFieldExportControl *m_control;
    bool m_heightFixed = false;
    bool m_hideGridIndicator = false;
    bool m_hideGridTitle = false;
    std::uint32_t m_maxDisplayOccurrence = 0;
    std::uint32_t m_maxOccurrence = 0;
    bool m_noGap = false;
    QString m_title;
    std::unique_ptr<TFont> m_titleFont;
    // Without a control the context is kept here.
    QString m_ownContext;
};
