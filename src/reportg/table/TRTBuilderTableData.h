#pragma once
// A column of a table builder (TRTBuilderTable): its width in letters "A",
// titles, alignments and the way its value is printed.
#include "TRTCustomBuilderData.h"
#include "platform/controls/TAlignment.h"

class TRTBuilderTableData : public TRTCustomBuilderData
{
    DECLARE_CLASS(TRTBuilderTableData, TRTCustomBuilderData)
public:
    static void PublishProperties(TPropertyPublisher<TRTBuilderTableData> &p);

    explicit TRTBuilderTableData(TComponent *owner);

    // Setting True forces DataType rtdtNumeric.
    bool CheckBox() const { return m_checkBox; }
    void SetCheckBox(bool value);
    // Any type but numeric clears CheckBox.
    void SetDataType(TRTDataType value) override;
    // Column width in letters "A" of TitleFont.
    int DisplayWidth() const { return m_displayWidth; }
    void SetDisplayWidth(int value);
    TRTFieldAlignment FieldAlignment() const { return m_fieldAlignment; }
    void SetFieldAlignment(TRTFieldAlignment value) { m_fieldAlignment = value; }
    // Stacks this value under the previous column's.
    bool FieldUnderField() const { return m_fieldUnderField; }
    void SetFieldUnderField(bool value);
    // Shares the title of the column before it.
    bool PreviousTitle() const { return m_previousTitle; }
    void SetPreviousTitle(bool value) { m_previousTitle = value; }
    // A vertical line on the column's right edge.
    bool RightLine() const { return m_rightLine; }
    void SetRightLine(bool value) { m_rightLine = value; }
    TAlignment TitleAlignment() const { return m_titleAlignment; }
    void SetTitleAlignment(TAlignment value) { m_titleAlignment = value; }
    // Second title line; the row label in the stacked layout.
    const QString &UnderTitle() const { return m_underTitle; }
    void SetUnderTitle(const QString &value) { m_underTitle = value; }
    TAlignment UnderTitleAlignment() const { return m_underTitleAlignment; }
    void SetUnderTitleAlignment(TAlignment value) { m_underTitleAlignment = value; }
    // Only visible columns are built.
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value) { m_wordWrap = value; }

private:
    bool m_checkBox = false;
    int m_displayWidth = 5;
    TRTFieldAlignment m_fieldAlignment = rtfaDefault;
    bool m_fieldUnderField = false;
    bool m_previousTitle = false;
    bool m_rightLine = false;
    TAlignment m_titleAlignment = taLeftJustify;
    QString m_underTitle;
    TAlignment m_underTitleAlignment = taLeftJustify;
    bool m_visible = false;
    bool m_wordWrap = false;
};
