/*
 * Loads the streamed form into a temporary object, raises its client width if the form is narrower
 * than asked, and writes it back into the same stream, left at position 0.
 */
#include "GridPrintTemplateWidth.h"

#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/TMemoryStream.h"

#include <memory>

void gpWidenTemplate(TMemoryStream &Template, int Width)
{
    if (Template.Size() == 0)
        return;
    auto form = std::make_unique<THeadlessForm>(nullptr);
    Template.SetPosition(0);
    TReader(Template).ReadRootComponent(form.get());
    if (form->Width() >= Width) {
        Template.SetPosition(0);
        return;
    }
    form->SetClientWidth(Width);
    TMemoryStream widened;
    TWriter(widened).WriteRootComponent(form.get());
    form.reset();
    // Emptied first, so that no tail of the old form can remain behind the new one.
    Template.SetSize(0);
    Template.SetPosition(0);
    Template.WriteBuffer(widened.Memory(), widened.Size());
    Template.SetPosition(0);
}
