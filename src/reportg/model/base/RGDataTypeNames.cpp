/*
 * Answers the name and the image index of a data type from one table indexed by the type's
 * ordinal, after a range check that keeps the index inside it.
 */
#include "RGDataTypeNames.h"

#include "platform/rtl/Exception.h"

#include <array>

namespace {

// One row per type, in ordinal order. The image indexes follow their own order: rgdtImage (4) has
// image 5 and rgdtCurrency (5) has image 4.
struct DataTypeShown
{
    const char *name;
    int image;
};

// By TRGDataType.
const std::array<DataTypeShown, 7> dataTypesShown{{{"Sans type", 7},
                                                   {"Alphanumérique", 1},
                                                   {"Numérique", 2},
                                                   {"Date/Heure", 3},
                                                   {"Image", 5},
                                                   {"Monétaire", 4},
                                                   {"Boîte de liste", 6}}};

} // namespace

QString rgDataTypeName(int DataType)
{
    if (!rgIsDataTypeByte(DataType))
        return QString();
    return QString::fromUtf8(dataTypesShown[size_t(DataType)].name);
}

int rgDataTypeImageIndex(int DataType)
{
    if (!rgIsDataTypeByte(DataType))
        throw Exception(QStringLiteral("TRGSelectIterationAndFieldDlg.GetFieldDataTypeImageIndex error"));
    return dataTypesShown[size_t(DataType)].image;
}
