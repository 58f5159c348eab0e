// The headless controls in the class registry: "TForm" makes the headless
// form, never the widget.
#include "platform/component/ClassRegistry.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/TGraphicControl.h"
#include "platform/controls/THeadlessForm.h"

#include <gtest/gtest.h>

namespace {

TEST(ControlClasses, TFormCreatesTheHeadlessForm)
{
    RegisterControlClasses();
    RegisterControlClasses(); // again: harmless
    std::unique_ptr<TComponent> form(CreateComponentByName(QStringLiteral("TForm"), nullptr));
    ASSERT_NE(dynamic_cast<THeadlessForm *>(form.get()), nullptr);
    EXPECT_EQ(form->ClassName(), QStringLiteral("TForm"));
    EXPECT_TRUE(form->InheritsFrom(QStringLiteral("TWinControl")));

    TComponent *control = CreateComponentByName(QStringLiteral("TGraphicControl"), form.get());
    EXPECT_NE(dynamic_cast<TGraphicControl *>(control), nullptr);
    EXPECT_EQ(control->Owner(), form.get());
}

} // namespace
