#include "RTFieldFitting.h"

RTFieldFitting RTFieldFitting::fit(const QRect &field, const QList<QRect> &others, bool valueField)
{
    RTFieldFitting result;
    QRect rect = field;
    for (const QRect &other : others) {
        bool shrunkHere = false;
        while (rect.intersects(other)) {
            result.shrunk = true;
            shrunkHere = true;
            if (rect.width() - 1 < 1) {
                result.removed = true;
                result.width = 0;
                return result;
            }
            rect.setWidth(rect.width() - 1);
        }
        if (!shrunkHere)
            continue;
        // Keep a gap to the field it met, or give up a field too narrow
        // to show anything.
        if (rect.width() < 8) {
            if (valueField) {
                result.removed = true;
                result.width = 0;
                return result;
            }
            rect.setWidth(1);
        } else {
            rect.setWidth(rect.width() - 6);
        }
    }
    result.width = rect.width();
    return result;
}
