#include "TBlobField.h"

QString TBlobField::GetAsString() const
{
    const Variant &v = rawValue();
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

void TBlobField::SetAsStringValue(const QString &value)
{
    if (value.isEmpty())
        Clear();
    else
        setRawValue(Variant(value));
}

QString TBlobField::GetText(bool) const
{
    const QString name = DataType() == ftMemo ? QStringLiteral("(Memo)") : QStringLiteral("(Blob)");
    return IsNull() ? name : name.toUpper();
}
