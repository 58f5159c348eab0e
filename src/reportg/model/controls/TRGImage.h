#pragma once
// A picture of the report: its own fixed picture, or the picture of an
// image field, which a preview generation copies into the control. The
// picture is drawn stretched into a destination rectangle that AutoSize,
// Stretch, Center and ProportionalStretch decide.
#include "TRGCustomFieldControl.h"
#include "platform/graphics/TPicture.h"

#include <QRect>

#include <memory>

class TRGImage : public TRGCustomFieldControl
{
    DECLARE_CLASS(TRGImage, TRGCustomFieldControl)
public:
    // AutoSize (default true), Center, Picture, ProportionalStretch, Stretch
    // (default false).
    static void PublishProperties(TPropertyPublisher<TRGImage> &p);

    // 60 x 60.
    explicit TRGImage(TComponent *owner);
    ~TRGImage() override;

    // Owned; setting copies the value.
    TPicture *Picture() const { return m_picture.get(); }
    void SetPicture(const TPicture *value);
    bool Center() const { return m_center; }
    void SetCenter(bool value);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool value);
    bool ProportionalStretch() const { return m_proportionalStretch; }
    void SetProportionalStretch(bool value);
    // The graphic control's setter, then the picture layout is refreshed.
    void SetAutoSize(bool value) override;

    // Refuses a field that is not of the image type with ERGFieldError "Le
    // champ choisi doit être du type image"; an image field empties the own
    // picture.
    void SetCustomField(TRGCustomField *Field) override;
    // In a preview the field's picture is copied in first. With a parent,
    // AutoSize and a picture of at least 1 x 1, the control takes the
    // picture's size.
    bool AdjustBounds(TRGCustomCanvas *canvas) override;
    // The layout changed: AdjustBounds, then a repaint unless drawing.
    void PictureChanged();

    // Where the picture lands when the control is drawn in (left, top,
    // width, height) at zoom; an empty rectangle for an empty picture.
    QRect DestinationRect(int left, int top, int width, int height, long double zoom) const;

    // A design-time placeholder for a bound image, then the picture
    // stretched into DestinationRect; in field-name mode a graphic that is
    // not a bitmap gives way to the placeholder.
    void Draw(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width, int height,
              long double zoom) override;

    void AssignPublishedProperties(const TRGGraphicControl *source) override;
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override;

private:
    void drawPlaceholder(TRGCustomCanvas *canvas, const QRect &rect, const QString &name) const;

    std::unique_ptr<TPicture> m_picture;
    bool m_center = false;
    bool m_stretch = false;
    bool m_proportionalStretch = false;
    bool m_drawing = false;
};
