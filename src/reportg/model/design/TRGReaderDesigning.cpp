/*
 * Walks a catalogue with two cursors, one over the listed iterations and one over the fields of
 * the current iteration. A derived reader fills the lists through SetParentIteration and
 * ReadFields; this class moves the cursors and loads fields only when one is asked for. Choosing a
 * parent comes first, then an iteration, then its fields, and each step drops what was read below
 * it.
 */
#include "TRGReaderDesigning.h"

#include "reportg/model/fields/TRGCustomField.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

const QString rgUniqueFieldsIteration = QStringLiteral("UniqueFields");
const QString rgNotInitialisedParent = QStringLiteral("<*** NON INITIALISE ***>");
const QString rgEveryIterationParent = QStringLiteral("<*** TOUTES LES ITERATIONS QUELQUE SOIENT LEURS PARENTS ***>");

TRGReaderDesigning::TRGReaderDesigning(TComponent *AOwner) : TComponent(AOwner), m_parentName(rgNotInitialisedParent)
{
}

void TRGReaderDesigning::Reset()
{
    // The iteration list and the filter are left as they are; this parent value marks that a new
    // parent has to be selected.
    m_parentName = rgNotInitialisedParent;
    m_iterationIndex = -1;
    m_iteration = TRGInterfaceIteration();
    m_fields.Clear();
    m_fieldIndex = -1;
    m_field = TRGInterfaceField();
    m_fieldsLoaded = false;
}

void TRGReaderDesigning::SetParentIteration(const QString &Name)
{
    m_parentName = Name;
    // A reader overriding this fills the emptied list with the children of Name.
    m_iterations.Clear();
}

void TRGReaderDesigning::SelectParentIteration(const QString &Name)
{
    SetParentIteration(Name);
    m_iterationIndex = -1;
    m_iteration = TRGInterfaceIteration();
    m_fields.Clear();
    m_fieldIndex = -1;
    m_fieldsLoaded = false;
}

void TRGReaderDesigning::SetFilter(std::uint8_t Flags)
{
    if (Flags == m_filter)
        return;
    m_filter = Flags;
    // Listing again also loses the current iteration and field, so the filter is set before the
    // walk starts.
    SelectParentIteration(m_parentName);
}

bool TRGReaderDesigning::NextIteration()
{
    m_fields.Clear();
    m_fieldIndex = -1;
    m_fieldsLoaded = false;
    // The cursor stops one past the end: with two iterations it goes -1, 0, 1, 2 and stays at 2,
    // so further calls keep returning false.
    if (m_iterationIndex < m_iterations.Count())
        ++m_iterationIndex;
    if (!HasCurrentIteration()) {
        m_iteration = TRGInterfaceIteration();
        return false;
    }
    m_iterations.GetItem(m_iterationIndex, m_iteration);
    return true;
}

bool TRGReaderDesigning::SelectIterationByName(const QString &Name)
{
    const int index = m_iterations.IndexOf(Name);
    // A failed search leaves the current iteration and its fields untouched.
    if (index < 0)
        return false;
    m_iterationIndex = index;
    m_iterations.GetItem(index, m_iteration);
    m_fields.Clear();
    m_fieldIndex = -1;
    m_fieldsLoaded = false;
    return true;
}

bool TRGReaderDesigning::NextField()
{
    if (m_iterationIndex >= m_iterations.Count() && m_iterationIndex >= 0)
        throw Exception(QStringLiteral("TRGReaderDesigning.ReadField error"));
    if (!HasCurrentIteration() && m_lastFieldKind == rgfkIterate)
        throw Exception(QStringLiteral("TRGReaderDesigning.ReadField error"));
    // The flag is needed because an empty list may also be a loaded one; it saves calling
    // ReadFields again for an iteration without fields.
    if (!m_fieldsLoaded) {
        m_fields.Clear();
        ReadFields();
        m_fieldsLoaded = true;
        m_fieldIndex = -1;
    }
    if (m_fieldIndex < m_fields.Count())
        ++m_fieldIndex;
    if (m_fieldIndex >= m_fields.Count()) {
        m_field = TRGInterfaceField();
        return false;
    }
    m_fields.GetItem(m_fieldIndex, m_field);
    return true;
}

bool TRGReaderDesigning::FirstField()
{
    // Only rewinds: fields already loaded are not read again.
    m_fieldIndex = -1;
    return NextField();
}

bool TRGReaderDesigning::FindField(const QString &Name)
{
    m_fieldIndex = -1;
    while (NextField())
        if (AnsiCompareText(m_field.Name, Name) == 0)
            return true;
    return false;
}

void TRGReaderDesigning::FieldToInterfaceField(const TRGCustomField *FieldComponent, TRGInterfaceField &Field)
{
    Field = TRGInterfaceField();
    FieldComponent->GetInterfaceField(Field);
    // Set after GetInterfaceField so that these two values win over whatever it stored.
    Field.Name = FieldComponent->GetReferenceName();
    Field.Description = FieldComponent->Description();
}

void TRGReaderDesigning::ReadChildIteration(bool &Result, const TRGInterfaceIteration &Iteration,
                                            TRGInterfaceIteration &Child)
{
    // Each call moves one child further, so SelectIteration has to keep the cursor when the parent
    // is unchanged; otherwise the first child would come back at each call.
    SelectIteration(Iteration);
    Result = NextIteration();
    if (Result)
        Child = m_iteration;
}

void TRGReaderDesigning::ReadFieldFor(bool &Result, const TRGInterfaceIteration &Iteration, bool Next,
                                      TRGInterfaceField &Field)
{
    // Done only on a change of parent, because selecting one drops the cursors that a Next call
    // continues from.
    if (m_parentName != rgEveryIterationParent)
        SelectParentIteration(rgEveryIterationParent);
    if (Next) {
        // Testing for a current iteration first gives false where NextField could raise.
        Result = HasCurrentIteration() && NextField();
    } else {
        // Staying on an iteration that is already current keeps its loaded fields, which
        // SelectIterationByName would empty.
        Result = (HasCurrentIteration() && AnsiCompareText(m_iteration.IterationName, Iteration.IterationName) == 0)
                     || SelectIterationByName(Iteration.IterationName);
        Result = Result && FirstField();
    }
    if (Result)
        Field = m_field;
}

void TRGReaderDesigning::ReadIterationField(bool &Result, const TRGInterfaceIteration &Iteration,
                                            TRGInterfaceField &Field, int Index)
{
    // Index is only compared with 0: 1 and 7 both give the field after the last one read, so the
    // calls must come in sequence.
    ReadFieldFor(Result, Iteration, Index != 0, Field);
}
