#pragma once
// Walking the text field controls of a form.
#include <QString>

#include <cstdint>
#include <unordered_map>

class TComponent;
class TRGCustomField;
class TRGField;

// The next TRGField after Cursor (from the start when Cursor is null) among
// Owner's components in order, descending into what each component owns,
// that shows Field (any when Field is null) and is not named ExcludedName;
// null at the end. The caller passes the last result back as Cursor.
TRGField *rgNextFieldControl(TRGCustomField *Field, const QString &ExcludedName, TComponent *Owner,
                             TRGField *Cursor);

// The first control of each field (rgNextFieldControl from the start, with
// no name excluded, among the field's owner's components), each walked for
// once while the component trees stay as they were: a generation asks it
// for every value of every row.
class TRGFirstFieldControls
{
public:
    TRGField *Of(TRGCustomField *Field);

private:
    std::unordered_map<const TRGCustomField *, TRGField *> m_found;
    bool m_any = false;
    std::uint64_t m_treeVersion = 0;
};
