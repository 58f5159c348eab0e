#pragma once
// The previous-row check of an input grid whose columns must be filled
// without gaps: before the user edits a row of the grid's table, every
// field named here must be filled in the row just before it; otherwise the
// edit is refused with an EKDWarning naming the first empty one. Rows the
// print writes itself, with the table's data controls off, are never
// refused.
#include "kordan/data/kdPreviousRcd.h"

#include <QStringList>

class TComponent;

class TRGPreviousRcd : public TKDPreviousRcd
{
public:
    // form: where the names are looked up for the message (the report's
    // form); may be null, the name itself is then shown.
    explicit TRGPreviousRcd(TComponent *form = nullptr);
    static std::unique_ptr<TRGPreviousRcd> CreateWithDataSource(TComponent *form, TKDDataSource *source);

    // The table fields that must be filled in the previous row, in the
    // order they are tested.
    const QStringList &FieldNames() const { return m_fieldNames; }
    // One comma-separated text.
    void SetFieldNames(const QString &names);

    // The name the refusal shows for a field of the form: the reference
    // name of the custom field of that component (of the component itself
    // when it is a custom field); the name as given when the form has none.
    QString ReferenceName(const QString &name) const;

protected:
    void DoBeforeEdit() override;

private:
    TComponent *m_form;
    QStringList m_fieldNames;
};
