/*
 * Keeps a one-pixel line stretched across its parent and carries a page title. SetBounds overrides
 * the requested position and size except during loading, when the given values are kept.
 */
#include "TRGNewPage.h"

#include "platform/controls/THeadlessForm.h"
#include "platform/graphics/TBrush.h"
#include "platform/graphics/TPen.h"
#include "reportg/model/base/RGOfClass.h"

void TRGNewPage::PublishProperties(TPropertyPublisher<TRGNewPage> &p)
{
    p.string("NewPageTitle", &TRGNewPage::NewPageTitle, &TRGNewPage::SetNewPageTitle);
}

TRGNewPage::TRGNewPage(TComponent *owner) : TRGGraphicControl(owner)
{
    Canvas()->Pen()->SetStyle(psDashDot);
    Canvas()->Brush()->SetStyle(bsClear);
    const auto *control = dynamic_cast<const TControl *>(owner);
    // The base version is called directly, so the parent rule in SetBounds does not apply yet. An
    // owner 800 wide gives 792; an owner that is not a control leaves the width alone.
    TRGGraphicControl::SetBounds(Left(), Top(), control ? control->Width() - 8 : Width(), 1);
}

void TRGNewPage::SetBounds(int left, int top, int width, int height)
{
    const TWinControl *parent = Parent();
    if (!ComponentState().testFlag(csLoading)) {
        left = 0;
        height = 1;
        // A parent 800 wide gives 792 on a form and 798 otherwise; without a parent the requested
        // width stands.
        if (parent)
            width = parent->Width() - (parent->InheritsFrom(THeadlessForm::StaticClass()) ? 8 : 2);
    }
    TRGGraphicControl::SetBounds(left, top, width, height);
}

void TRGNewPage::Draw(TRGCustomCanvas *canvas, const TControl *, int, int, int, int, long double)
{
    canvas->MoveTo(0, 0);
    canvas->LineTo(Width(), 0);
}

void TRGNewPage::Assign(const TPersistent *source)
{
    if (const auto *page = rgOfClass<TRGNewPage>(source)) {
        AssignPublishedProperties(page);
        return;
    }
    TRGGraphicControl::Assign(source);
}

void TRGNewPage::AssignPublishedProperties(const TRGGraphicControl *source)
{
    const auto *page = rgOfClass<TRGNewPage>(source);
    if (!page) {
        // The qualified call bypasses this class's own Assign override.
        TPersistent::Assign(source);
        return;
    }
    TRGGraphicControl::AssignPublishedProperties(source);
    SetNewPageTitle(page->NewPageTitle());
}

bool TRGNewPage::IsEqualPublishedProperties(const TRGGraphicControl *other) const
{
    const auto *page = rgOfClass<TRGNewPage>(other);
    // The cast is tested first, so other is dereferenced only after it succeeded; the exact class
    // must match too.
    if (!page || other->ClassType() != ClassType())
        RaiseNotSameClass();
    return TRGGraphicControl::IsEqualPublishedProperties(other) && NewPageTitle() == page->NewPageTitle();
}
