/*
 * Streams, copies and compares the detail settings and keeps the wording font in step with the
 * control's font. While ParentFont is on, the font handlers end in TakeControlFont, which copies
 * the control's font with m_takingControlFont raised. A change of the wording font lands in
 * WordingFontChanged, which turns ParentFont off unless that flag is up, then measures the wording
 * line again.
 */
#include "TRGFieldDetail.h"

#include "RGSameFont.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/fields/TRGApplicationField.h"
#include "reportg/model/fields/TRGDetailField.h"
#include "reportg/model/base/RGOfClass.h"

void TRGFieldDetail::PublishProperties(TPropertyPublisher<TRGFieldDetail> &p)
{
    p.boolean("Detail", &TRGFieldDetail::Detail, &TRGFieldDetail::SetDetail).byDefault(true);
    p.string("DetailWordingDisplayFormat", &TRGFieldDetail::DetailWordingDisplayFormat,
             &TRGFieldDetail::SetDetailWordingDisplayFormat);
    p.integer("DetailWordingDisplayFormatStyleIndex", &TRGFieldDetail::DetailWordingDisplayFormatStyleIndex,
              &TRGFieldDetail::SetDetailWordingDisplayFormatStyleIndex)
        .byDefault(0);
    // Left out of the stream while ParentFont is on, because the wordings then take the control's
    // font.
    p.object("DetailWordingFont", &TRGFieldDetail::DetailWordingFont, &TRGFieldDetail::SetDetailWordingFont)
        .storedWhen([](const TRGFieldDetail *d) { return !d->ParentFont(); });
    p.integer("DetailWordingHOffset", &TRGFieldDetail::DetailWordingHOffset, &TRGFieldDetail::SetDetailWordingHOffset)
        .byDefault(20);
    // qint64 holds the whole unsigned 32-bit range, so 4294967295 is published as itself and not
    // as a negative number.
    p.integer("DetailLines", [](const TRGFieldDetail *d) { return qint64(d->DetailLines()); },
              [](TRGFieldDetail *d, qint64 v) { d->SetDetailLines(std::uint32_t(v)); })
        .byDefault(0);
    p.boolean("DetailSort", &TRGFieldDetail::DetailSort, &TRGFieldDetail::SetDetailSort).byDefault(true);
    // Written only when it was set explicitly and differs from the field's default, so a context
    // that merely repeats the default is not stored.
    p.string("XMLRelativeContext", &TRGFieldDetail::XMLRelativeContext, &TRGFieldDetail::SetXMLRelativeContext)
        .storedWhen([](const TRGFieldDetail *d) {
            return d->HasExplicitXMLRelativeContext() && d->XMLRelativeContext() != d->GetDefaultXMLRelativeContext();
        });
    p.boolean("TotalOnTop", &TRGFieldDetail::TotalOnTop, &TRGFieldDetail::SetTotalOnTop).byDefault(true);
}

TRGFieldDetail::TRGFieldDetail(TComponent *owner) : TRGField(owner), m_wordingFont(std::make_unique<TFont>())
{
    // This first copy runs before OnChange is hooked, so it neither clears ParentFont nor touches
    // the canvas.
    m_wordingFont->Assign(Font());
    m_wordingFont->OnChange = [this](TGraphicsObject *) { WordingFontChanged(); };
}

TRGFieldDetail::~TRGFieldDetail()
{
    // The handler captures this, so it is unhooked before the members go.
    m_wordingFont->OnChange = nullptr;
}

void TRGFieldDetail::WordingFontChanged()
{
    // A direct edit detaches the wordings from the parent font. A copy made by TakeControlFont
    // must not, or following the parent would end at the first copy.
    if (!m_takingControlFont)
        SetParentFont(false);
    // TextHeight measures with the canvas's current font, so the wording font has to be assigned
    // first.
    Canvas()->Font()->Assign(m_wordingFont.get());
    m_wordingLineHeight = Canvas()->TextHeight(QStringLiteral("W"));
}

void TRGFieldDetail::FontChanged()
{
    // Read before the inherited handler, which may change it: the wordings follow only if
    // ParentFont was on before and is still on after.
    const bool parentFont = ParentFont();
    TRGField::FontChanged();
    // The control's font followed its parent: the wordings follow it too.
    if (parentFont && ParentFont())
        TakeControlFont();
}

void TRGFieldDetail::ParentFontChanged()
{
    TRGField::ParentFontChanged();
    // Turning ParentFont on replaces the wording font at once; turning it off leaves the wordings
    // as they are.
    if (ParentFont())
        TakeControlFont();
}

void TRGFieldDetail::TakeControlFont()
{
    if (!m_wordingFont)
        return;
    m_takingControlFont = true;
    m_wordingFont->Assign(Font());
    m_takingControlFont = false;
}

void TRGFieldDetail::SetCustomField(TRGCustomField *Field)
{
    // Tested before the inherited setter, so a refused field leaves the present binding alone.
    // Null is accepted.
    if (Field && !Field->IsDetailField())
        throw ERGFieldError(QStringLiteral("La propriété CustomField doit être liée à un champ détail"));
    TRGField::SetCustomField(Field);
}

QString TRGFieldDetail::GetDefaultXMLRelativeContext() const
{
    // Empty when no field is bound or the bound one is not an application field.
    const auto *application = CustomField() ? CustomField()->AsApplicationField() : nullptr;
    return application ? application->ApplicationName() : QString();
}

void TRGFieldDetail::AssignPublishedProperties(const TRGGraphicControl *source)
{
    // The inherited copy goes first: a font change it makes under ParentFont ends in
    // TakeControlFont, which would overwrite a wording font copied earlier.
    TRGField::AssignPublishedProperties(source);
    const auto *detail = rgOfClass<TRGFieldDetail>(source);
    if (!detail)
        return;
    SetDetail(detail->Detail());
    SetDetailWordingFont(detail->DetailWordingFont());
    SetDetailWordingHOffset(detail->DetailWordingHOffset());
    SetDetailLines(detail->DetailLines());
    SetDetailSort(detail->DetailSort());
    SetDetailWordingDisplayFormat(detail->DetailWordingDisplayFormat());
    SetDetailWordingDisplayFormatStyleIndex(detail->DetailWordingDisplayFormatStyleIndex());
}

bool TRGFieldDetail::IsEqualPublishedProperties(const TRGGraphicControl *other) const
{
    const auto *detail = rgOfClass<TRGFieldDetail>(other);
    if (!detail)
        RaiseNotSameClass();
    // The fonts are compared by content, since each control owns its own TFont and the pointers
    // differ.
    return TRGField::IsEqualPublishedProperties(other) && Detail() == detail->Detail()
           && rgSameFont(*DetailWordingFont(), *detail->DetailWordingFont())
           && DetailWordingHOffset() == detail->DetailWordingHOffset() && DetailLines() == detail->DetailLines()
           && DetailSort() == detail->DetailSort()
           && DetailWordingDisplayFormat() == detail->DetailWordingDisplayFormat()
           && DetailWordingDisplayFormatStyleIndex() == detail->DetailWordingDisplayFormatStyleIndex();
}
