#pragma once
// A column descriptor of a table builder: joins its builder's column list
// through ParentBuilder, where ColumnIndex is its place (0..count - 1).
#include "RTBuilderTypes.h"
#include "RTStyleUsed.h"
#include "kordan/utils/KDElement.h"

#include <memory>

class TFont;
class TGraphicsObject;
class TRTCustomBuilder;

class TRTCustomBuilderData : public TKDElement
{
    DECLARE_CLASS(TRTCustomBuilderData, TKDElement)
public:
    static void PublishProperties(TPropertyPublisher<TRTCustomBuilderData> &p);

    explicit TRTCustomBuilderData(TComponent *owner);
    // Leaves the builder first, which renumbers the others.
    ~TRTCustomBuilderData() override;

    TRTDataType DataType() const { return m_dataType; }
    virtual void SetDataType(TRTDataType value);
    const QString &DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &value) { m_displayFormat = value; }
    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &value) { m_fieldName = value; }
    // Arial. Ignored while the builder's GeneralFont is on.
    TFont *Font() const { return m_font.get(); }
    virtual void SetFont(TFont *value);
    // -1 outside a builder. Setting an index inside the list exchanges the
    // two columns; any other value is ignored.
    int ColumnIndex() const { return m_columnIndex; }
    void SetColumnIndex(int value);
    // Setting it appends the column (fonts copied from the builder while its
    // GeneralFont is on) and moves it to the end of its owner's components;
    // clearing it leaves the list, whose columns are renumbered.
    TRTCustomBuilder *ParentBuilder() const { return m_parentBuilder; }
    void SetParentBuilder(TRTCustomBuilder *value);
    // Field size given to the designing interface.
    int Size() const { return m_size; }
    void SetSize(int value) { m_size = value; }
    const QString &Title() const { return m_title; }
    void SetTitle(const QString &value) { m_title = value; }
    // Arial; also the font that measures the column width. Ignored while
    // the builder's GeneralFont is on.
    TFont *TitleFont() const { return m_titleFont.get(); }
    void SetTitleFont(TFont *value);

    // Style tracking, read-only: a change of Font or TitleFont, except while
    // loading or while the builder takes a style. StyleUsed follows: stNone
    // when both are set, stPartial when one is.
    bool ModifiedFont() const { return m_modifiedFont; }
    bool ModifiedTitleFont() const { return m_modifiedTitleFont; }
    TStyleUsed StyleUsed() const { return m_styleUsed; }
    // stCompleted clears the Modified flags, stNone sets them.
    void SetStyleUsed(TStyleUsed value);
    // The change handler of Font and TitleFont; any other font is reported
    // to the user as unknown.
    void FontChanged(TGraphicsObject *Sender);

    // Called by the builder when it renumbers its list.
    void setColumnIndexInList(int index) { m_columnIndex = index; }

protected:
    void Notification(TComponent *component, TOperation operation) override;
    // The builder re-checks its width when a column that counts in it
    // changes; nothing while there is no builder.
    void checkBuilderWidth();
    bool builderHasGeneralFont() const;

private:
    TRTDataType m_dataType = rtdtAlphanumeric;
    QString m_displayFormat;
    QString m_fieldName;
    std::unique_ptr<TFont> m_font;
    int m_columnIndex = -1;
    TRTCustomBuilder *m_parentBuilder = nullptr;
    int m_size = 0;
    QString m_title;
    std::unique_ptr<TFont> m_titleFont;
    bool m_modifiedFont = false;
    bool m_modifiedTitleFont = false;
    TStyleUsed m_styleUsed = stCompleted;
};
