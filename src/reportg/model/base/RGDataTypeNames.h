#pragma once
// What the field pickers show of a data type: its name and the index of its
// image in the pickers' field image list.
#include "RGDataType.h"

#include <QString>

// "Sans type", "Alphanumérique" ... "Boîte de liste"; empty for a byte
// outside 0 to 6.
QString rgDataTypeName(int DataType);
// Raise Exception "TRGSelectIterationAndFieldDlg.GetFieldDataTypeImageIndex
// error" for a byte outside 0 to 6.
int rgDataTypeImageIndex(int DataType);
