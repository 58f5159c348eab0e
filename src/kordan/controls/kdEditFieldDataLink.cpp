#include "kdEditFieldDataLink.h"

#include <QWidget>

TKDEditFieldDataLink::TKDEditFieldDataLink()
{
    OnFocusRequest = [this] {
        if (!Control || !Control->isEnabled() || !Control->isVisible())
            return false;
        Control->setFocus();
        return true;
    };
}
