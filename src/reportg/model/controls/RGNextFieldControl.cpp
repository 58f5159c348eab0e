/*
 * Finds the text controls that show a field by walking component trees, remembers the first one
 * for each field, and takes the field's display format from it. A walk ends as soon as its visitor
 * returns false, which is how a search stops at its first match. Remembered controls are used only
 * while the version of the component trees stays the same.
 */
#include "RGNextFieldControl.h"

#include "TRGField.h"
#include "reportg/model/core/IRGPrint.h"
#include "reportg/model/core/RGFieldControlFormat.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "platform/component/ComponentTreeVersion.h"

namespace {

// Walks owner's components depth first; false stops the walk.
bool rgnfcWalk(TComponent *owner, const std::function<bool(TComponent *)> &visit)
{
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        TComponent *component = owner->Components(i);
        // A component is visited before those it owns, and a false from any depth is handed up so
        // that the outer loops stop too.
        if (!visit(component) || !rgnfcWalk(component, visit))
            return false;
    }
    return true;
}

} // namespace

TRGField *rgNextFieldControl(TRGCustomField *Field, const QString &ExcludedName, TComponent *Owner,
                             TRGField *Cursor)
{
    if (!Owner)
        return nullptr;
    // With a cursor, controls are passed over up to and including it. A cursor that is not met
    // under Owner therefore gives null.
    bool passedCursor = Cursor == nullptr;
    TRGField *found = nullptr;
    rgnfcWalk(Owner, [&](TComponent *component) {
        auto *control = dynamic_cast<TRGField *>(component);
        if (!control)
            return true;
        if (!passedCursor) {
            passedCursor = control == Cursor;
            return true;
        }
        if ((Field && control->CustomField() != Field) || control->Name() == ExcludedName)
            return true;
        found = control;
        return false;
    });
    return found;
}

TRGField *TRGFirstFieldControls::Of(TRGCustomField *Field)
{
    // A component added, moved, linked to another field or gone (a field
    // freed and another made in its memory included) changes the version.
    if (!m_any || m_treeVersion != ComponentTree::version()) {
        m_found.clear();
        m_treeVersion = ComponentTree::version();
        m_any = true;
    }
    // The null entry goes in first, so a field that no control shows is remembered too and not
    // searched for again.
    const auto [at, added] = m_found.try_emplace(Field, nullptr);
    if (added)
        at->second = Field ? rgNextFieldControl(Field, QString(), Field->Owner(), nullptr) : nullptr;
    return at->second;
}

QString rgFieldControlDisplayFormat(TRGCustomField *Field, IRGPrint *Print)
{
    QString format;
    // A generation asks this for every value of every row.
    static TRGFirstFieldControls firstControls;
    if (TRGField *control = firstControls.Of(Field)) {
        // The format of the style comes first; the control's own serves when there is no Print or
        // the style leaves the text empty.
        if (Print)
            Print->GetDisplayFormatStyle(control->GetDataType(), control->DisplayFormatStyleIndex(), format);
        if (format.isEmpty())
            format = control->DisplayFormat();
    }
    return format;
}
