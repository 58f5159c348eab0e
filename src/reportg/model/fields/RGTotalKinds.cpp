/*
 * Supplies three fixed lists of identifier names, for operations, resets and updates, each built
 * on the first call and shared by reference afterwards.
 */
#include "RGTotalKinds.h"

const QStringList &rgOperationIdents()
{
    // Index 0 is rgoSum and index 7 rgoWeightedAverage; inserting a name before the end would
    // shift the indexes after it.
    static const QStringList idents{QStringLiteral("rgoSum"),     QStringLiteral("rgoMin"),
                                    QStringLiteral("rgoMax"),     QStringLiteral("rgoCount"),
                                    QStringLiteral("rgoAverage"), QStringLiteral("rgoStandardDeviation"),
                                    QStringLiteral("rgoVariance"), QStringLiteral("rgoWeightedAverage")};
    return idents;
}

const QStringList &rgResetIdents()
{
    static const QStringList idents{QStringLiteral("rgrNever"), QStringLiteral("rgrField"),
                                    QStringLiteral("rgrIteration"), QStringLiteral("rgrNewPage"),
                                    QStringLiteral("rgrGroup")};
    return idents;
}

const QStringList &rgUpdateIdents()
{
    static const QStringList idents{QStringLiteral("rguCustomField"), QStringLiteral("rguIteration")};
    return idents;
}
