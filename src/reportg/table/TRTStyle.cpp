#include "TRTStyle.h"

TRTStyle::TRTStyle(TComponent *owner) : TComponent(owner) {}

void TRTStyle::ApplyTo(TRTCustomBuilder *builder)
{
    Q_UNUSED(builder);
}
