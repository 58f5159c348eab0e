// What the headless controls and their font publish to the streams.
#include "platform/component/PropertyInfo.h"
#include "platform/controls/TGraphicControl.h"
#include "platform/controls/THeadlessForm.h"

#include <gtest/gtest.h>

namespace {

QStringList propertyNames(const TClass *cls)
{
    QStringList names;
    for (const TPropInfo *p : cls->Properties())
        names << p->Name();
    return names;
}

TEST(ControlProperties, PublishedInThePlatformsOrder)
{
    EXPECT_EQ(propertyNames(TGraphicControl::StaticClass()),
              (QStringList{"Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpContext", "Align",
                           "Font", "ParentFont", "ParentShowHint", "ShowHint"}));
    EXPECT_EQ(propertyNames(TFont::StaticClass()),
              (QStringList{"Charset", "Color", "Height", "Name", "Pitch", "Size", "Style"}));
    // The form keeps ParentFont's place with its own default.
    const TPropInfo *parentFont = THeadlessForm::StaticClass()->FindProperty(QStringLiteral("ParentFont"));
    // Stops the test here if the property is missing, as the next lines use the pointer.
    ASSERT_NE(parentFont, nullptr);
    // The default is held as an ordinal: 0 is False.
    EXPECT_EQ(parentFont->Default(), 0);
    // Counted from 0, this is the place ParentFont has in the list of TGraphicControl above.
    EXPECT_EQ(propertyNames(THeadlessForm::StaticClass()).indexOf("ParentFont"), 11);
}

TEST(ControlProperties, FontAndShowHintAreStoredOnlyWhenNotTakenFromTheParent)
{
    THeadlessForm form(nullptr);
    // Declared after the form so that it is destroyed first and leaves its owner before the form
    // goes.
    TGraphicControl label(&form);
    // Without a parent there would be no font or hint setting to follow.
    label.SetParent(&form);
    const TClass *cls = label.ClassType();
    const TPropInfo *font = cls->FindProperty(QStringLiteral("Font"));
    const TPropInfo *showHint = cls->FindProperty(QStringLiteral("ShowHint"));
    EXPECT_FALSE(font->IsStored(&label));
    EXPECT_FALSE(showHint->IsStored(&label));
    // Changing the label's own font is enough to detach it from the parent's.
    label.Font()->SetStyle(FontStyleBit(fsItalic));
    label.SetShowHint(true);
    EXPECT_TRUE(font->IsStored(&label));
    EXPECT_TRUE(showHint->IsStored(&label));
    // Size is published but not stored even for a font that is; the written form in the stream
    // tests carries Font.Height instead.
    EXPECT_FALSE(TFont::StaticClass()->FindProperty(QStringLiteral("Size"))->IsStored(label.Font()));
}

} // namespace
