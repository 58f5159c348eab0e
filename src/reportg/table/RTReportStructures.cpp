#include "RTTableBuild.h"

void rtBuildHighDocument(RTTableBuild &build)
{
    Q_UNUSED(build);
}

void rtBuildHighPage(RTTableBuild &build)
{
    Q_UNUSED(build);
}

void rtBuildLowPage(RTTableBuild &build)
{
    Q_UNUSED(build);
}

void rtBuildLowDocument(RTTableBuild &build)
{
    Q_UNUSED(build);
}
