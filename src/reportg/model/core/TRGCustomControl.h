#pragma once
// The windowed container of a report form: every band (structure),
// iteration, group, condition and chart is one. It carries the link to the
// report, a design-time frame, the generation state the layout engine keeps
// on it, and the control's level in the XML export's element paths.
#include "reportg/model/fields/IRGRefCustomField.h"
#include "reportg/model/export/IRGXMLCloseContext.h"
#include "reportg/model/export/IRGXMLContextSource.h"
#include "reportg/model/base/RGReportTypes.h"
#include "reportg/model/fields/TRGParserOwnerBase.h"
#include "reportg/model/export/TRGXMLContext.h"
#include "platform/controls/TBorderStyle.h"
#include "platform/controls/TWinControl.h"
#include "TRGCustomCanvas.h"

#include <memory>
#include <optional>

class TRGReport;
class TRGParser;
class TRGRefCustomFields;
class TRGCanvasControl;

class TRGCustomControl : public TWinControl,
                         public IRGXMLCloseContext,
                         public IRGXMLContextSource,
                         public TRGParserOwnerBase,
                         public IRGRefCustomField
{
    DECLARE_CLASS(TRGCustomControl, TWinControl)
public:
    // BorderStyle, ParentBorderStyle, ParentReport, ResetPageNumber,
    // XMLIsExported and XMLRelativeContext (each written when it differs
    // from its class's default).
    static void PublishProperties(TPropertyPublisher<TRGCustomControl> &p);

    // Height 40; with an owner, ParentReport is the report of the owner's
    // form. Raise EInvalidOperation for an owner outside any form.
    explicit TRGCustomControl(TComponent *owner);
    ~TRGCustomControl() override;

    // The effective style: the parent report control's when
    // ParentBorderStyle is set (and then stored as this control's too).
    TBorderStyle BorderStyle() const;
    // A change clears ParentBorderStyle and repaints.
    void SetBorderStyle(TBorderStyle value);
    bool ParentBorderStyle() const { return m_parentBorderStyle; }
    void SetParentBorderStyle(bool value);
    // Owned; the control is generated only when it holds.
    TRGParser *Condition() const { return m_condition.get(); }
    void SetCondition(const TRGParser *value);
    TRGReport *ParentReport() const { return m_parentReport; }
    void SetParentReport(TRGReport *value);
    bool ResetPageNumber() const { return m_resetPageNumber; }
    void SetResetPageNumber(bool value) { m_resetPageNumber = value; }

    bool XMLIsExported() const override { return m_xmlIsExported.value_or(GetDefaultXMLIsExported()); }
    void SetXMLIsExported(bool value) { m_xmlIsExported = value; }
    // While the control is written, an explicit empty value whose class
    // default is not empty reads "<Empty>".
    QString XMLRelativeContext() const;
    // Marks the value explicit; while loading "<Empty>" stands for empty.
    void SetXMLRelativeContext(const QString &value);
    QString XMLRelativeContextInForce() const override;
    bool HasExplicitXMLRelativeContext() const { return m_explicitXMLRelativeContext; }

    // 0 not generated, 1 continues on the next page, 2 generated; set by the
    // layout engine.
    TRGGenerationState GenerationState() const { return m_generationState; }
    void SetGenerationState(TRGGenerationState value) { m_generationState = value; }
    // Height printed so far on the current page, design pixels.
    int PrintedHeight() const { return m_printedHeight; }
    void SetPrintedHeight(int value) { m_printedHeight = value; }

    // The design-time canvas (owned).
    TRGCustomCanvas *Canvas() const;

    // The design view on the control's own canvas, drawn afresh: the
    // background in the form's colour, the design grid (unless the report
    // is shown in a preview), the shapes of the form that overlap the
    // control, the frame; then the graphic children and report controls in
    // it paint themselves on theirs.
    void Paint();
    virtual void PaintFrame();
    virtual bool GetDefaultXMLIsExported() const { return true; }
    virtual QString GetDefaultXMLRelativeContext() const { return QString(); }
    virtual void AssignPublishedProperties(const TRGCustomControl *source);
    virtual bool IsEqualPublishedProperties(const TRGCustomControl *other) const;

    bool IsXMLContainer() const override { return false; }
    bool IsXMLExported() const override;
    bool IsXMLContextEmpty() const override;
    bool GetXMLContext(QString &context) const override;

    // When the control had no parent, the bounds are applied again so that
    // the class can fit them to the new parent.
    void SetParent(TWinControl *parent) override;
    // Then, unless loading, children that follow this control's width fit
    // themselves again; then a repaint.
    void SetBounds(int left, int top, int width, int height) override;

    // A child whose SetBounds fits it to its parent's width (conditions,
    // page breaks, iterations that are not fixed).
    virtual bool FollowsParentWidth() const { return false; }
    // A fixed iteration: its frame is a rectangle. The iterations say.
    virtual bool IsFixedIteration() const { return false; }
    // A group band (its height counts apart in a fixed iteration's slots).
    virtual bool IsGroup() const { return false; }

    // The condition's fields: their count (distinct fields), their renaming,
    // and the list of them (kept by the control, refilled at each call).
    int CountReferences() override;
    bool ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag) override;
    TRGRefCustomFields *GetReferencedFields() override;

    static void RaiseNotSameClass();

    // Then the condition links the fields it names.
    void Loaded() override;

protected:
    void Notification(TComponent *component, TOperation operation) override;
    const TComponent *parserOwnerComponent() const override { return this; }

private:
    // Draws on this control's canvas the shapes in container that meet
    // formRect (this control's form rectangle), and those in the report
    // controls met on the way that meet it too.
    void drawShapesIn(const TWinControl *container, const TControl *reserved, const QRect &formRect);

    std::unique_ptr<TRGCanvasControl> m_canvas;
    std::unique_ptr<TRGParser> m_condition;
    std::unique_ptr<TRGRefCustomFields> m_referencedFields;
    mutable TBorderStyle m_borderStyle = bsNone;
    bool m_parentBorderStyle = true;
    TRGReport *m_parentReport = nullptr;
    bool m_resetPageNumber = false;
    // Unset: the class default.
    std::optional<bool> m_xmlIsExported;
    bool m_explicitXMLRelativeContext = false;
    TRGXMLContext m_xmlRelativeContext;
    TRGGenerationState m_generationState = rgsNotGenerated;
    int m_printedHeight = 0;
};
