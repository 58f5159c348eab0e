#pragma once
// A group of a table builder: a band that breaks on a column's value, above
// the rows (high group) or below them (low group).
#include "RTBuilderTypes.h"
#include "RTStyleUsed.h"
#include "kordan/utils/KDElement.h"
#include "platform/rtl/Color.h"

#include <memory>

class TFont;
class TGraphicsObject;
class TRTBuilderTable;
class TRTBuilderTableData;

class TRTBuilderGroup : public TKDElement
{
    DECLARE_CLASS(TRTBuilderGroup, TKDElement)
public:
    static void PublishProperties(TPropertyPublisher<TRTBuilderGroup> &p);

    explicit TRTBuilderGroup(TComponent *owner);
    ~TRTBuilderGroup() override;

    // Joins the builder's group list and moves to the end of its owner's
    // components; null leaves the list.
    TRTBuilderTable *ParentBuilder() const { return m_parentBuilder; }
    void SetParentBuilder(TRTBuilderTable *value);
    TRTGroupType GroupType() const { return m_groupType; }
    void SetGroupType(TRTGroupType value) { m_groupType = value; }
    // The column whose value breaks the group; forgotten when it is freed.
    TRTBuilderTableData *BuilderData() const { return m_builderData; }
    void SetBuilderData(TRTBuilderTableData *value);
    // Expression of the file a new group starts.
    const QString &FileName() const { return m_fileName; }
    void SetFileName(const QString &value) { m_fileName = value; }
    bool GenerateNewFile() const { return m_generateNewFile; }
    void SetGenerateNewFile(bool value) { m_generateNewFile = value; }
    // clWhite: no fill.
    TColor GroupColor() const { return m_groupColor; }
    void SetGroupColor(TColor value);
    TRTLowMode LowMode() const { return m_lowMode; }
    void SetLowMode(TRTLowMode value) { m_lowMode = value; }
    bool NewPage() const { return m_newPage; }
    void SetNewPage(bool value) { m_newPage = value; }
    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &value) { m_caption = value; }
    // Arial. Ignored while the builder's GeneralFont is on.
    TFont *Font() const { return m_font.get(); }
    void SetFont(TFont *value);
    // Indent of the caption, in centimetres.
    long double Margin() const { return m_margin; }
    void SetMargin(long double value) { m_margin = value; }
    bool HighLine() const { return m_highLine; }
    void SetHighLine(bool value) { m_highLine = value; }
    bool LowLine() const { return m_lowLine; }
    void SetLowLine(bool value) { m_lowLine = value; }

    // Style tracking, read-only: a change of Font, setting GroupColor,
    // except while loading or while the builder takes a style. StyleUsed
    // follows: stNone when both are set, stPartial when one is.
    bool ModifiedFont() const { return m_modifiedFont; }
    bool ModifiedColor() const { return m_modifiedColor; }
    TStyleUsed StyleUsed() const { return m_styleUsed; }
    // stCompleted clears the Modified flags, stNone sets them.
    void SetStyleUsed(TStyleUsed value);
    // The change handler of Font; any other font is reported to the user
    // as unknown.
    void FontChanged(TGraphicsObject *Sender);

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    // Sets flag, outside loading and style taking, and StyleUsed with it.
    void markModified(bool &flag);

    TRTBuilderTable *m_parentBuilder = nullptr;
    TRTGroupType m_groupType = rtgtHighGroup;
    TRTBuilderTableData *m_builderData = nullptr;
    QString m_fileName;
    bool m_generateNewFile = false;
    TColor m_groupColor = clWhite;
    TRTLowMode m_lowMode = rtlmFixFrame;
    bool m_newPage = false;
    QString m_caption;
    std::unique_ptr<TFont> m_font;
    long double m_margin = 0;
    bool m_highLine = false;
    bool m_lowLine = false;
    bool m_modifiedFont = false;
    bool m_modifiedColor = false;
    TStyleUsed m_styleUsed = stCompleted;
};
