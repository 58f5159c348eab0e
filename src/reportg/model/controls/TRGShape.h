#pragma once
// A rectangle or rounded rectangle of the report. At generation its fill
// may come from the occurrence's graphic style or from a numeric field
// holding a colour.
#include "TRGCustomShape.h"
#include "reportg/model/fields/TRGFieldReference.h"

enum TRGShapeType { rgstRectangle, rgstRoundRect };

class TRGCustomField;

class TRGShape : public TRGCustomShape
{
    DECLARE_CLASS(TRGShape, TRGCustomShape)
public:
    // Brush, ColorField (written when assigned), CornerCurve (default 20),
    // Shape (default rgstRectangle).
    static void PublishProperties(TPropertyPublisher<TRGShape> &p);

    // 65 x 65.
    explicit TRGShape(TComponent *owner);
    ~TRGShape() override;

    TRGShapeType Shape() const { return m_shape; }
    // A rectangle resets CornerCurve to 20.
    void SetShape(TRGShapeType value);
    unsigned CornerCurve() const { return m_cornerCurve; }
    // Stored as it is while loading; otherwise only a rounded rectangle
    // takes it.
    void SetCornerCurve(unsigned value);
    // Counted and free-notified: the field's RefCount follows.
    TRGCustomField *ColorField() const { return m_colorField.Field(); }
    void SetColorField(TRGCustomField *value);
    void SetGraphicStyleId(const QString &value) override;

    // Own pen and brush; in a preview the occurrence style's elements, or
    // the colour field's value (-1 keeps the brush); no fill when the page
    // generator draws without fills; then the frame.
    void Draw(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width, int height,
              long double zoom) override;

    // The colour field is not copied.
    void AssignPublishedProperties(const TRGGraphicControl *source) override;
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override;

    int CountReferences() override;
    bool ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag) override;
    TRGRefCustomFields *GetReferencedFields() override;

private:
    TRGShapeType m_shape = rgstRectangle;
    unsigned m_cornerCurve = 20;
    TRGFieldReference m_colorField;
};
