#pragma once
// Base of what the report draws itself rather than contains: field controls,
// check boxes, images, bar codes, shapes and lines, page breaks. Draw paints
// the control into any rectangle of any canvas at any zoom: its own canvas at
// design time, a page during generation, a band's canvas for shapes.
#include "reportg/model/fields/IRGRefCustomField.h"
#include "reportg/model/base/RGReportTypes.h"
#include "reportg/model/fields/TRGParserOwnerBase.h"
#include "TRGCustomCanvas.h"
#include "platform/controls/TGraphicControl.h"

#include <memory>

class IRGPrintContext;
class TRGReport;
class TRGParser;
class TRGRefCustomFields;
class TRGCanvasControl;

class TRGGraphicControl : public TGraphicControl, public TRGParserOwnerBase, public IRGRefCustomField
{
    DECLARE_CLASS(TRGGraphicControl, TGraphicControl)
public:
    // ParentReport, written when set.
    static void PublishProperties(TPropertyPublisher<TRGGraphicControl> &p);

    // With an owner, ParentReport is the report of the owner's form.
    explicit TRGGraphicControl(TComponent *owner);
    ~TRGGraphicControl() override;

    // Owned; the control is drawn only when it holds.
    TRGParser *Condition() const { return m_condition.get(); }
    void SetCondition(const TRGParser *value);
    TRGReport *ParentReport() const { return m_parentReport; }
    void SetParentReport(TRGReport *value);
    bool AutoSize() const { return m_autoSize; }
    // A change resizes the control to its content on its own canvas.
    virtual void SetAutoSize(bool value);

    TRGGenerationState GenerationState() const { return m_generationState; }
    void SetGenerationState(TRGGenerationState value) { m_generationState = value; }
    int PrintedHeight() const { return m_printedHeight; }
    void SetPrintedHeight(int value) { m_printedHeight = value; }

    // The control's own design-time canvas (owned).
    TRGCustomCanvas *Canvas() const;
    // Draws the control afresh on its own canvas.
    void Paint();

    virtual void AssignPublishedProperties(const TRGGraphicControl *source);
    virtual bool IsEqualPublishedProperties(const TRGGraphicControl *other) const;
    // Paints into (left, top, width, height) of canvas. reserved is the
    // report control on whose canvas a shape is drawn at design time, null
    // otherwise. zoom scales what the control sizes by itself. The base
    // draws nothing.
    virtual void Draw(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width, int height,
                      long double zoom);
    // Resizes the control to its content; true when it did. canvas may be
    // null. The base answers false.
    virtual bool AdjustBounds(TRGCustomCanvas *canvas);
    bool AdjustBoundsOnCanvas(TRGCustomCanvas *canvas) { return AdjustBounds(canvas); }

    // A control whose SetBounds fits it to its parent's width.
    virtual bool FollowsParentWidth() const { return false; }
    // A structure of the control's form was set width pixels wide. The base
    // does nothing.
    virtual void FollowStructureWidth(int width) {}

    static void RaiseNotSameClass();

    // The design time of the report: no report, or one not shown in a preview.
    bool IsDesignTime() const;
    // The running page generator's view, in a preview generation only.
    IRGPrintContext *PrintContext() const;
    // The page generator prints field names instead of values.
    bool IsFieldNameMode() const;

    // The condition's fields, as for report controls.
    int CountReferences() override;
    bool ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag) override;
    TRGRefCustomFields *GetReferencedFields() override;

    // Then the condition links the fields it names.
    void Loaded() override;

protected:
    void Notification(TComponent *component, TOperation operation) override;
    const TComponent *parserOwnerComponent() const override { return this; }

private:
    std::unique_ptr<TRGCanvasControl> m_canvas;
    std::unique_ptr<TRGParser> m_condition;
    std::unique_ptr<TRGRefCustomFields> m_referencedFields;
    TRGReport *m_parentReport = nullptr;
    bool m_autoSize = true;
    TRGGenerationState m_generationState = rgsNotGenerated;
    int m_printedHeight = 0;
};
