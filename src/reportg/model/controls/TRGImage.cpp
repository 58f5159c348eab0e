/*
 * Holds a picture, fits the control to it and paints it. Layout changes pass through
 * PictureChanged, which runs AdjustBounds and asks for a repaint unless Draw is under way. Outside
 * design time AdjustBounds also copies in the bound field's picture, so it has to run before Draw,
 * which calls it only at design time. Draw then takes the target from DestinationRect and chooses
 * between picture and placeholder.
 */
#include "TRGImage.h"
#include "platform/graphics/TPen.h"
#include "platform/graphics/TBrush.h"

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TBrush.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/base/RGOfClass.h"

#include <cmath>

namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int rgiRound(long double value)
{
    return int(std::llround(value));
}

} // namespace

void TRGImage::PublishProperties(TPropertyPublisher<TRGImage> &p)
{
    p.boolean("AutoSize", &TRGImage::AutoSize, &TRGImage::SetAutoSize).byDefault(true);
    p.boolean("Center", &TRGImage::Center, &TRGImage::SetCenter).byDefault(false);
    p.object("Picture", &TRGImage::Picture, &TRGImage::SetPicture);
    p.boolean("ProportionalStretch", &TRGImage::ProportionalStretch, &TRGImage::SetProportionalStretch)
        .byDefault(false);
    p.boolean("Stretch", &TRGImage::Stretch, &TRGImage::SetStretch).byDefault(false);
}

TRGImage::TRGImage(TComponent *owner) : TRGCustomFieldControl(owner), m_picture(std::make_unique<TPicture>())
{
    // The hook sits on the picture itself, so a change made through Picture() refreshes the layout
    // as well as one made through SetPicture.
    m_picture->OnChange = [this](TPicture *) { PictureChanged(); };
    SetBounds(Left(), Top(), 60, 60);
}

TRGImage::~TRGImage()
{
    // Unhooked first, because the handler captures this and the picture is destroyed only after
    // this body.
    m_picture->OnChange = nullptr;
}

void TRGImage::SetPicture(const TPicture *value)
{
    // Copies into the owned object, which keeps its OnChange hook; the layout refresh comes from
    // that hook and not from a call here.
    m_picture->Assign(value);
}

void TRGImage::SetCenter(bool value)
{
    if (value == m_center)
        return;
    m_center = value;
    PictureChanged();
}

void TRGImage::SetStretch(bool value)
{
    if (value == m_stretch)
        return;
    m_stretch = value;
    PictureChanged();
}

void TRGImage::SetProportionalStretch(bool value)
{
    if (value == m_proportionalStretch)
        return;
    m_proportionalStretch = value;
    PictureChanged();
}

void TRGImage::SetAutoSize(bool value)
{
    if (value == AutoSize())
        return;
    TRGCustomFieldControl::SetAutoSize(value);
    // Runs after the inherited setter so that AdjustBounds sees the new value. Switching AutoSize
    // off keeps the present size.
    PictureChanged();
}

void TRGImage::SetCustomField(TRGCustomField *Field)
{
    if (Field && Field->DataType() != rgdtImage)
        throw ERGFieldError(QStringLiteral("Le champ choisi doit être du type image"));
    // Binding the same field again must stop here, or it would empty a picture already copied from
    // that field.
    if (Field == CustomField())
        return;
    TRGCustomFieldControl::SetCustomField(Field);
    // Unbinding with null keeps the current picture; only a real field empties it.
    if (Field) {
        m_picture->Assign(nullptr);
        Invalidate();
    }
}

void TRGImage::PictureChanged()
{
    AdjustBounds(nullptr);
    // A repaint requested from inside Draw would lead to another Draw, hence the flag.
    if (!m_drawing)
        Invalidate();
}

bool TRGImage::AdjustBounds(TRGCustomCanvas *)
{
    if (!IsDesignTime()) {
        if (const TRGCustomField *field = CustomField(); field && field->Value().Picture) {
            // A copy without the change notification: the caller sizes and
            // draws next.
            auto onChange = std::move(m_picture->OnChange);
            // A moved-from handler is not guaranteed to be empty, so it is cleared explicitly.
            // Otherwise Assign could call PictureChanged, which would enter AdjustBounds again.
            m_picture->OnChange = nullptr;
            m_picture->Assign(field->Value().Picture.get());
            m_picture->OnChange = std::move(onChange);
        }
    }
    // True means the picture's size was applied, even if the control already had it.
    if (Parent() && AutoSize() && m_picture->Width() >= 1 && m_picture->Height() >= 1) {
        SetBounds(Left(), Top(), m_picture->Width(), m_picture->Height());
        return true;
    }
    return false;
}

QRect TRGImage::DestinationRect(int left, int top, int width, int height, long double zoom) const
{
    const int pictureWidth = m_picture->Width();
    const int pictureHeight = m_picture->Height();
    if (pictureWidth == 0 && pictureHeight == 0)
        return QRect();
    // Both settings fill the whole box and take precedence over ProportionalStretch and Center;
    // zoom plays no part here.
    if (AutoSize() || m_stretch)
        return QRect(left, top, width, height);
    if (m_proportionalStretch && pictureWidth >= 1 && pictureHeight >= 1) {
        // The tighter side sets the scale. In a 100 x 100 box a 100 x 200 picture compares 1 with
        // 0.5 and becomes 50 x 100, moved right by 25 if centred; a 200 x 100 picture takes the
        // path below and becomes 100 x 50, moved down by 25.
        if ((long double)width / pictureWidth > (long double)height / pictureHeight) {
            // The cast comes before the product, so large sizes do not overflow int.
            const int scaledWidth = rgiRound((long double)pictureWidth * height / pictureHeight);
            const int x = m_center ? left + rgiRound((width - scaledWidth) / 2.0L) : left;
            return QRect(x, top, scaledWidth, height);
        }
        const int scaledHeight = rgiRound((long double)pictureHeight * width / pictureWidth);
        const int y = m_center ? top + rgiRound((height - scaledHeight) / 2.0L) : top;
        return QRect(left, y, width, scaledHeight);
    }
    // The natural size times zoom may exceed the box. A 60 wide picture at zoom 2 is 120 wide, and
    // centred in a box of 100 it starts 10 left of it.
    const int zoomedWidth = rgiRound(zoom * pictureWidth);
    const int zoomedHeight = rgiRound(zoom * pictureHeight);
    if (m_center)
        return QRect(left + (width - zoomedWidth) / 2, top + (height - zoomedHeight) / 2, zoomedWidth, zoomedHeight);
    return QRect(left, top, zoomedWidth, zoomedHeight);
}

void TRGImage::drawPlaceholder(TRGCustomCanvas *canvas, const QRect &rect, const QString &name) const
{
    // Pen() and Brush() are altered in place below, so their settings are saved in separate
    // objects and not as pointers.
    TPen savedPen;
    savedPen.Assign(canvas->Pen());
    TBrush savedBrush;
    savedBrush.Assign(canvas->Brush());

    canvas->Pen()->SetStyle(psDash);
    canvas->Brush()->SetStyle(bsClear);
    // The far corner is computed from the size because QRect::right() is one less: 59 for a width
    // of 60 starting at 0.
    canvas->Rectangle(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
    if (CustomField()) {
        canvas->TextOut(rect.left(), rect.top(), QStringLiteral("Image"));
        canvas->TextOut(rect.left(), rect.top() + canvas->TextHeight(QStringLiteral("W")) + 2, name);
    }

    canvas->Pen()->Assign(&savedPen);
    canvas->Brush()->Assign(&savedBrush);
}

void TRGImage::Draw(TRGCustomCanvas *canvas, const TControl *, int left, int top, int width, int height,
                    long double zoom)
{
    m_drawing = true;
    // Lowers the flag on every way out, early returns and exceptions included; left raised, it
    // would suppress later repaints.
    struct DrawingFlag
    {
        bool &flag;
        ~DrawingFlag() { flag = false; }
    } drawingFlag{m_drawing};

    if (IsDesignTime()) {
        AdjustBounds(canvas);
        if (const TRGCustomField *field = CustomField())
            drawPlaceholder(canvas, QRect(0, 0, Width(), Height()), field->GetReferenceName());
    }
    if (m_picture->Width() == 0 && m_picture->Height() == 0)
        return;
    const QRect destination = DestinationRect(left, top, width, height, zoom);
    const TGraphic *graphic = m_picture->Graphic();
    // A non-empty bitmap is painted even in field-name mode, so this test has to precede that one.
    if (dynamic_cast<const TBitmap *>(graphic) && !graphic->Empty()) {
        canvas->StretchDraw(destination, graphic);
        return;
    }
    if (IsFieldNameMode()) {
        // Without a field only the dashed frame appears, as drawPlaceholder writes text for a
        // bound control alone.
        drawPlaceholder(canvas, destination, CustomField() ? FieldNameText() : Name());
        return;
    }
    canvas->StretchDraw(destination, graphic);
}

void TRGImage::AssignPublishedProperties(const TRGGraphicControl *source)
{
    const auto *image = rgOfClass<TRGImage>(source);
    // A source of another class gets the general Assign, and none of the image settings are read.
    if (!image) {
        Assign(source);
        return;
    }
    TRGCustomFieldControl::AssignPublishedProperties(source);
    SetCenter(image->Center());
    SetPicture(image->Picture());
    SetProportionalStretch(image->ProportionalStretch());
    SetStretch(image->Stretch());
}

bool TRGImage::IsEqualPublishedProperties(const TRGGraphicControl *other) const
{
    // Another class raises an error and is not reported as unequal.
    const auto *image = rgOfClass<TRGImage>(other);
    if (!image)
        RaiseNotSameClass();
    return TRGCustomFieldControl::IsEqualPublishedProperties(other) && m_center == image->Center()
           && m_proportionalStretch == image->ProportionalStretch() && m_stretch == image->Stretch();
}
