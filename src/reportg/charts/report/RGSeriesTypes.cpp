/*
 * Lists the enumerators' names in declaration order, so that a value is the index of its name:
 * rgvtListField is 2 and names[2] is "rgvtListField".
 */
#include "RGSeriesTypes.h"

const QStringList &rgValueTypeIdents()
{
    static const QStringList names = {"rgvtNone", "rgvtIteratField", "rgvtListField", "rgvtCalTotField"};
    return names;
}

const QStringList &rgDataSourceStyleIdents()
{
    static const QStringList names = {"dsStyle_NoData", "dsStyle_Random", "dsStyle_Function", "dsStyle_RGSource"};
    return names;
}
