#include "TTableMasterLink.h"

void TTableMasterLink::RecordChanged(TField *field)
{
    // A field being typed in the master waits for its post.
    if (field == nullptr)
        m_changed();
}
