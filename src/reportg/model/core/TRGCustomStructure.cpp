/*
 * Adds the LowMode and Option settings to the report control and aligns it to the top. Copying and
 * comparing run the base class's version first, then handle these two.
 */
#include "TRGCustomStructure.h"
#include "reportg/model/base/RGOfClass.h"

void TRGCustomStructure::PublishProperties(TPropertyPublisher<TRGCustomStructure> &p)
{
    p.enumeration("LowMode", &TRGCustomStructure::LowMode, &TRGCustomStructure::SetLowMode,
                  {"rglmFixFrame", "rglmFixWhite", "rglmMobile"});
    p.boolean("Option", &TRGCustomStructure::Option, [](TRGCustomStructure *s, bool v) { s->SetOption(v); })
        .byDefault(true);
}

TRGCustomStructure::TRGCustomStructure(TComponent *owner) : TRGCustomControl(owner)
{
    SetAlign(alTop);
}

void TRGCustomStructure::AssignPublishedProperties(const TRGCustomControl *source)
{
    TRGCustomControl::AssignPublishedProperties(source);
    // A source that is not a structure still passes on the common properties; LowMode and Option
    // then keep their values.
    if (const auto *structure = rgOfClass<TRGCustomStructure>(source)) {
        SetLowMode(structure->LowMode());
        SetOption(structure->Option());
    }
}

bool TRGCustomStructure::IsEqualPublishedProperties(const TRGCustomControl *other) const
{
    const auto *structure = rgOfClass<TRGCustomStructure>(other);
    // The null test must precede the reads through structure; a control of another class is never
    // equal.
    return TRGCustomControl::IsEqualPublishedProperties(other) && structure && LowMode() == structure->LowMode()
           && Option() == structure->Option();
}
