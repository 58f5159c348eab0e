#pragma once
// The common base of the design interface's two catalogues (the interface
// file and the report form): iterations, and the fields of one iteration,
// read with cursors.
#include "reportg/model/base/TRGInterfaceField.h"
#include "TRGInterfaceFields.h"
#include "platform/component/Component.h"

#include <cstdint>

class TRGCustomField;

// Filter flags: which iterations and fields a reader lists.
constexpr std::uint8_t rgrfUniqueFields = 2;     // the unique fields as an extra iteration "UniqueFields"
constexpr std::uint8_t rgrfSortFields = 4;       // only the sort fields of the iteration
constexpr std::uint8_t rgrfTextFields = 8;       // the form's text fields
constexpr std::uint8_t rgrfCalculatedFields = 16; // the form's calculated fields
constexpr std::uint8_t rgrfTotalFields = 32;     // the form's total fields

// The iteration that holds the unique, detail and array fields.
extern const QString rgUniqueFieldsIteration;
// Parent after a reset.
extern const QString rgNotInitialisedParent;
// Parent meaning every iteration whatever its parent.
extern const QString rgEveryIterationParent;

class TRGReaderDesigning : public TComponent
{
    DECLARE_CLASS(TRGReaderDesigning, TComponent)
public:
    explicit TRGReaderDesigning(TComponent *AOwner);

    // Parent back to "not initialised", iteration cursor before the first,
    // field list emptied.
    void Reset();
    // Lists the child iterations of Name (empty: the top level), cursor
    // before the first.
    void SelectParentIteration(const QString &Name);
    // Stores the flags and lists the iterations again when they change.
    void SetFilter(std::uint8_t Flags);
    std::uint8_t Filter() const { return m_filter; }
    const QString &ParentIteration() const { return m_parentName; }

    // Empties the field list and makes the next iteration current; false
    // past the end.
    bool NextIteration();
    // The first listed iteration of that IterationName (ignoring case)
    // becomes current; false when none.
    bool SelectIterationByName(const QString &Name);
    const TRGInterfaceIteration &CurrentIteration() const { return m_iteration; }
    int IterationCount() const { return m_iterations.Count(); }

    // Loads the current iteration's fields when needed and makes the next
    // one current; false past the end. Raise "TRGReaderDesigning.ReadField
    // error" when the iteration cursor is past the list, or no iteration is
    // current while the fields last read were iterate fields.
    bool NextField();
    bool FirstField();
    // The first field of that name (ignoring case) becomes current.
    bool FindField(const QString &Name);
    void GetField(TRGInterfaceField &Field) const { Field = m_field; }
    // Kind of the fields last read (0 before any).
    TRGFieldKind LastFieldKind() const { return m_lastFieldKind; }

    // The description of a report field: type, format, kind, size,
    // reference name and description; the rest empty.
    static void FieldToInterfaceField(const TRGCustomField *FieldComponent, TRGInterfaceField &Field);

    // Readers for the selection dialog. ReadChildIteration: Iteration
    // becomes the parent, Child the next of its children.
    void ReadChildIteration(bool &Result, const TRGInterfaceIteration &Iteration, TRGInterfaceIteration &Child);
    // Across every iteration: the next field when Next, else the first field
    // of Iteration (by IterationName).
    void ReadFieldFor(bool &Result, const TRGInterfaceIteration &Iteration, bool Next, TRGInterfaceField &Field);
    // The pickers' field reader: Index 0 gives Iteration's first field, any
    // other the next one.
    void ReadIterationField(bool &Result, const TRGInterfaceIteration &Iteration, TRGInterfaceField &Field, int Index);

protected:
    // Fills the field list of the current iteration.
    virtual void ReadFields() = 0;
    // Makes Iteration the parent whose children are listed.
    virtual void SelectIteration(const TRGInterfaceIteration &Iteration) = 0;
    // Stores the name; the readers list its child iterations.
    virtual void SetParentIteration(const QString &Name);

    // For the readers: the listing they fill.
    TRGInterfaceIterations &Iterations() { return m_iterations; }
    TRGInterfaceFields &Fields() { return m_fields; }
    bool HasCurrentIteration() const { return m_iterationIndex >= 0 && m_iterationIndex < m_iterations.Count(); }
    void SetLastFieldKind(TRGFieldKind kind) { m_lastFieldKind = kind; }

private:
    std::uint8_t m_filter = 0;
    QString m_parentName;
    TRGInterfaceIterations m_iterations;
    int m_iterationIndex = -1;
    TRGInterfaceIteration m_iteration;
    TRGInterfaceFields m_fields;
    int m_fieldIndex = -1;
    TRGInterfaceField m_field;
    bool m_fieldsLoaded = false;
    TRGFieldKind m_lastFieldKind = 0;
};
