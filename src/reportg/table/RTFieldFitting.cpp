#include "RTFieldFitting.h"

RTFieldFitting RTFieldFitting::fit(const QRect &field, const QList<QRect> &others, bool valueField)
{
    Q_UNUSED(others);
    Q_UNUSED(valueField);
    RTFieldFitting result;
    result.width = field.width();
    return result;
}
