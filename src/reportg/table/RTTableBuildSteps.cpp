/*
 * Steps of the table build that take the shared build state and leave both it and the report
 * unchanged.
 */
#include "RTTableBuild.h"

void rtBuildBody(RTTableBuild &build)
{
    Q_UNUSED(build);
}

void rtBuildTableHead(RTTableBuild &build)
{
    Q_UNUSED(build);
}

void rtBuildGroupHeads(RTTableBuild &build)
{
    Q_UNUSED(build);
}

void rtBuildDataRow(RTTableBuild &build)
{
    Q_UNUSED(build);
}

void rtBuildFeet(RTTableBuild &build)
{
    Q_UNUSED(build);
}

void rtBuildBorders(RTTableBuild &build)
{
    Q_UNUSED(build);
}
