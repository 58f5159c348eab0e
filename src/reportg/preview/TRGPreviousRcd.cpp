/*
 * Refuses to start editing a row while a required field of the previous row is empty.
 * SetFieldNames fills the list, DoBeforeEdit tests it in order and throws at the first empty
 * value, and ReferenceName supplies the wording of that message.
 */
#include "TRGPreviousRcd.h"

#include "kordan/app/EKDAppli.h"
#include "platform/component/Component.h"
#include "platform/rtl/Variant.h"
#include "reportg/model/controls/TRGCustomFieldControl.h"
#include "reportg/model/fields/TRGCustomField.h"

TRGPreviousRcd::TRGPreviousRcd(TComponent *form) : m_form(form) {}

std::unique_ptr<TRGPreviousRcd> TRGPreviousRcd::CreateWithDataSource(TComponent *form, TKDDataSource *source)
{
    auto rcd = std::make_unique<TRGPreviousRcd>(form);
    rcd->SetDataSource(source);
    return rcd;
}

void TRGPreviousRcd::SetFieldNames(const QString &names)
{
    m_fieldNames.clear();
    // Replaces the earlier list. Blank parts are dropped and the others trimmed, so "A, ,B," gives
    // A and B.
    for (const QString &name : names.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            m_fieldNames << name.trimmed();
}

QString TRGPreviousRcd::ReferenceName(const QString &name) const
{
    TComponent *component = m_form ? m_form->FindComponent(name) : nullptr;
    if (auto *control = dynamic_cast<TRGCustomFieldControl *>(component); control && control->CustomField())
        return control->CustomField()->GetReferenceName();
    if (auto *field = dynamic_cast<TRGCustomField *>(component))
        return field->GetReferenceName();
    return name;
}

void TRGPreviousRcd::DoBeforeEdit()
{
    TKDPreviousRcd::DoBeforeEdit();
    TDataSet *table = DataSource() ? DataSource()->DataSet() : nullptr;
    // Each of these cases lets the edit go on, but only after the base class has done its own
    // part.
    if (!table || table->ControlsDisabled() || Empty())
        return;
    for (const QString &name : m_fieldNames) {
        Variant value;
        GetValue(name, value);
        // Null and zero-length text count as empty; text made of blanks passes, as nothing is
        // trimmed here.
        if (VarIsNullOrEmpty(value) || value.toString().isEmpty())
            throw EKDWarning(QStringLiteral("Le champ %1 de la ligne précédente doit être renseigné pour pouvoir "
                                            "saisir une nouvelle ligne")
                                 .arg(ReferenceName(name)));
    }
}
