// The template widened for a landscape table: its bands follow the form's
// width, the page header keeps its places, and a form already wide enough
// is left byte for byte.
#include "reportg/table/gridprint/GridPrintTemplateWidth.h"
#include "reportg/table/gridprint/TfAssistantGridEdition.h"

#include "GridPrintFixtures.h"

#include "platform/component/Reader.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGStructure.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<THeadlessForm> relire(TMemoryStream &stream)
{
    auto form = std::make_unique<THeadlessForm>(nullptr);
    stream.SetPosition(0);
    TReader(stream).ReadRootComponent(form.get());
    return form;
}

} // namespace

TEST(GridPrintTemplateWidth, BandsFollowTheLandscapeWidthAndFieldsKeepTheirPlaces)
{
    gptest::FixedMeasures measures;
    TMemoryStream stream;
    TfAssistantGridEdition(nullptr).WriteToStream(stream);

    gpWidenTemplate(stream, 1085);
    EXPECT_EQ(stream.Position(), 0);
    std::unique_ptr<THeadlessForm> form = relire(stream);
    EXPECT_EQ(form->Width(), 1085);
    for (const char *band : {"RGStructure1", "RGStructure2", "RGStructure3", "RGStructure4", "RGStructure5"}) {
        auto *structure = dynamic_cast<TRGStructure *>(form->FindComponent(QString::fromLatin1(band)));
        ASSERT_NE(structure, nullptr) << band;
        EXPECT_EQ(structure->Width(), 1085) << band;
    }
    auto *date = dynamic_cast<TRGField *>(form->FindComponent(QStringLiteral("RGField25")));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(QRect(date->Left(), date->Top(), date->Width(), date->Height()), QRect(670, 8, 58, 14));

    // Asked for less than it has: nothing rewritten.
    const QByteArray large = stream.Bytes();
    gpWidenTemplate(stream, 756);
    EXPECT_EQ(stream.Bytes(), large);
}
