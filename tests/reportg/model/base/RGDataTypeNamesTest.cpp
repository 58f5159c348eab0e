// What the field pickers show of a data type: its name and image index.
#include "reportg/model/base/RGDataTypeNames.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

// Pins the table that turns a data type number into a French name and an image index, which do not
// follow the type's order: 4 has image 5 and 5 has image 4. An unknown type gets an empty name but
// raises for its image.
TEST(RGDataTypeNames, NamesAndImagesOfTheSevenTypes)
{
    struct Case
    {
        int type;
        const char *name;
        int image;
    } cases[] = {
        {0, "Sans type", 7}, {1, "Alphanumérique", 1}, {2, "Numérique", 2}, {3, "Date/Heure", 3},
        {4, "Image", 5},     {5, "Monétaire", 4},      {6, "Boîte de liste", 6},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rgDataTypeName(c.type), QString::fromUtf8(c.name)) << c.type;
        EXPECT_EQ(rgDataTypeImageIndex(c.type), c.image) << c.type;
    }
}

TEST(RGDataTypeNames, ATypeOutsideTheTableRaisesTheImageError)
{
    for (int type : {7, 9, -1, 255}) {
        EXPECT_EQ(rgDataTypeName(type), QString()) << type;
        try {
            rgDataTypeImageIndex(type);
            // Reached only when nothing was raised; it records the failure and lets the remaining
            // types run.
            ADD_FAILURE() << type;
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("TRGSelectIterationAndFieldDlg.GetFieldDataTypeImageIndex error"));
        }
    }
}
