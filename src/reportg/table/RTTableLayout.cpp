#include "RTTableLayout.h"

#include "TRTBuilderTable.h"

RTTableLayout RTTableLayout::compute(const TRTBuilderTable &builder)
{
    Q_UNUSED(builder);
    return RTTableLayout();
}
