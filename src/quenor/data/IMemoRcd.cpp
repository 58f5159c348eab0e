/*
 * Holds a record as an ordered list of name and value pairs and answers look-ups on it by name.
 * The operations that take names split their text on ";" and go through one search, Find, which
 * returns the first match without regard to case. Filling goes through AddValue, which checks
 * nothing; AddField puts a duplicate check before it, and LoadFromDataSet reuses the fields
 * already there when it can. m_vide follows the filling operations, not the number of fields.
 */
#include "IMemoRcd.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>

namespace {

// "A ; B;;C" -> "A", "B", "", "C": an empty name between two ";" stays.
QStringList splitNames(const QString &Names)
{
    // An empty text still gives one empty name, so names.first() in GetValue and SetValue has an
    // element to read.
    QStringList names = Names.split(QLatin1Char(';'));
    for (QString &name : names)
        name = name.trimmed();
    return names;
}

} // namespace

TICustomRcd::TICustomRcd(TComponent *Owner) : TComponent(Owner) {}

TICustomRcd::~TICustomRcd()
{
    Clear();
}

void TICustomRcd::Clear()
{
    m_fields.Clear();
    m_vide = true;
}

TIRcdField *TICustomRcd::GetField(int Index) const
{
    if (Index < 0 || Index >= m_fields.Count())
        return nullptr;
    return m_fields.Items(Index);
}

void TICustomRcd::LoadFromDataSet(const IRcdFieldSource &Source)
{
    // A row of the same dataset as the last one loaded (every row of a
    // scan): the fields are there already, in order, and take the values.
    const int count = Source.FieldCount();
    // The count is compared first, so that Items(i) stays in range. Names are compared exactly
    // here, unlike in Find: one that changed only in case rebuilds the list.
    bool sameFields = m_fields.Count() == count;
    for (int i = 0; sameFields && i < count; ++i)
        sameFields = m_fields.Items(i)->Name == Source.FieldName(i);
    if (sameFields) {
        for (int i = 0; i < count; ++i)
            m_fields.Items(i)->Value = Source.FieldValue(i);
        m_vide = false;
        return;
    }
    Clear();
    for (int i = 0; i < count; ++i)
        AddValue(Source.FieldName(i), Source.FieldValue(i));
    m_vide = false;
}

void TICustomRcd::AddField(const QString &Name, const Variant &Value)
{
    // Tested before anything is added, so a refused name leaves both the fields and m_vide as they
    // were.
    if (FieldExists(Name))
        throw Exception(QStringLiteral("TICustomRcd.AddField : ") + Name + QStringLiteral(" Already Exist"));
    AddValue(Name, Value);
    m_vide = false;
}

void TICustomRcd::AddValue(const QString &Name, const Variant &Value)
{
    // Leaves m_vide alone: AddField and LoadFromDataSet lower it themselves once the value is in.
    m_fields.Add(new TIRcdField{Name, Value});
}

bool TICustomRcd::FieldExists(const QString &Names) const
{
    const QStringList names = splitNames(Names);
    return std::all_of(names.begin(), names.end(), [this](const QString &name) { return Find(name) != nullptr; });
}

Variant TICustomRcd::GetValue(const QString &Name) const
{
    const QStringList names = splitNames(Name);
    if (names.size() > 1)
        throw EVariantError(QStringLiteral("TICustomRcd.GetValue : ") + Name
                            + QStringLiteral(" names several fields (GetValues)"));
    const TIRcdField *field = Find(names.first());
    return field ? field->Value : Variant::Null();
}

QList<Variant> TICustomRcd::GetValues(const QString &Names) const
{
    QList<Variant> values;
    for (const QString &name : splitNames(Names)) {
        const TIRcdField *field = Find(name);
        values.append(field ? field->Value : Variant::Null());
    }
    return values;
}

void TICustomRcd::SetValue(const QString &Names, const Variant &Value)
{
    const QStringList names = splitNames(Names);
    if (names.size() > 1)
        throw Exception(QStringLiteral("TICustomRcd.SetValue : ") + Names + QStringLiteral(" Value must be an array"));
    if (TIRcdField *field = Find(names.first()))
        field->Value = Value;
}

void TICustomRcd::SetValues(const QString &Names, const QList<Variant> &Values)
{
    const QStringList names = splitNames(Names);
    // Checked before the first assignment, so a list that is too short changes nothing; values
    // beyond the last name are ignored.
    if (Values.size() < names.size())
        throw EVariantError(QStringLiteral("TICustomRcd.SetValue : ") + Names
                            + QStringLiteral(" Value must be an array of %1 elements").arg(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        // An unknown name still uses up its value: "A;X;B" with 1, 2, 3 and no field X sets A to 1
        // and B to 3.
        if (TIRcdField *field = Find(names.at(i)))
            field->Value = Values.at(i);
    }
}

bool TICustomRcd::CanUpdateField(const QString &Name) const
{
    // Starts true, so a handler that leaves it untouched accepts the update.
    bool accept = true;
    if (m_onUpdateField)
        m_onUpdateField(Name, accept);
    return accept;
}

void TICustomRcd::AssignTo(TPersistent *Dest) const
{
    auto *record = dynamic_cast<TICustomRcd *>(Dest);
    if (!record) {
        TComponent::AssignTo(Dest);
        return;
    }
    // Without this test, Clear below would empty the source before it is copied.
    if (record == this)
        return;
    record->Clear();
    for (int i = 0; i < m_fields.Count(); ++i)
        record->AddField(m_fields.Items(i)->Name, m_fields.Items(i)->Value);
}

TIRcdField *TICustomRcd::Find(const QString &Name) const
{
    for (int i = 0; i < m_fields.Count(); ++i) {
        TIRcdField *field = m_fields.Items(i);
        if (field->Name.compare(Name, Qt::CaseInsensitive) == 0)
            return field;
    }
    return nullptr;
}
