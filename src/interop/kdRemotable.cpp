#include "kdRemotable.h"

#include "kdHostFormatSettings.h"
#include "kdNetClass.h"
#include "kdNetSerializer.h"

#include "platform/component/PropertyInfo.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The platform's names of the kinds, as the message shows them.
QString kindName(TPropKind kind)
{
    switch (kind) {
    case TPropKind::Integer:
        return QStringLiteral("tkInteger");
    case TPropKind::Int64:
        return QStringLiteral("tkInt64");
    case TPropKind::Char:
        return QStringLiteral("tkChar");
    case TPropKind::Enumeration:
    case TPropKind::Boolean:
        return QStringLiteral("tkEnumeration");
    case TPropKind::Set:
        return QStringLiteral("tkSet");
    case TPropKind::Float:
        return QStringLiteral("tkFloat");
    case TPropKind::String:
        return QStringLiteral("tkLString");
    case TPropKind::Class:
        return QStringLiteral("tkClass");
    case TPropKind::Method:
        return QStringLiteral("tkMethod");
    case TPropKind::DynArray:
        return QStringLiteral("tkDynArray");
    }
    return QString();
}

[[noreturn]] void unsupported(const QString &name, TPropKind kind)
{
    throw EKdRemotableError(QStringLiteral("Propriété %1 de type %2 non géré : ").arg(name, kindName(kind)));
}

[[noreturn]] void unsupported(const TPropInfo &property)
{
    unsupported(property.Name(), property.Kind());
}

} // namespace

void TKdRemotable::writeArray(const TPropInfo &property, TNetClass &writer) const
{
    TNetClass *items = writer.AddItem(property.Name());
    if (property.ArrayDimensions() > 1)
        throw EKdRemotableError(
            QStringLiteral("Pas de sérialization des tableaux à plusieurs dimensions pour l'instant"));
    const qsizetype length = property.ArrayLength(this);
    for (qsizetype i = 0; i < length; ++i) {
        // Checked at each element: an empty array of any type is written.
        if (property.ElementKind() != TPropKind::Class)
            unsupported(property.ElementTypeName(), property.ElementKind());
        TNetClass *item = items->AddItem(property.ElementTypeName());
        // A nil element keeps its place as an empty element.
        if (const TObject *element = property.GetArrayElement(this, i)) {
            const auto *remotable = dynamic_cast<const TKdRemotable *>(element);
            if (!remotable)
                unsupported(property.ElementTypeName(), property.ElementKind());
            remotable->WriteTo(*item);
        }
    }
}

void TKdRemotable::WriteTo(TNetClass &writer) const
{
    for (const TPropInfo *property : ClassType()->Properties()) {
        const QString &name = property->Name();
        switch (property->Kind()) {
        case TPropKind::Integer:
        case TPropKind::Int64:
            writer.WriteValue(name, QString::number(property->GetOrdinal(this)));
            break;
        case TPropKind::Boolean:
            writer.WriteValue(name, NetBoolText(property->GetOrdinal(this) != 0));
            break;
        case TPropKind::Enumeration: {
            const qint64 ordinal = property->GetOrdinal(this);
            const QStringList &names = property->IdentNames();
            writer.WriteValue(name, ordinal >= 0 && ordinal < names.size() ? names.at(int(ordinal))
                                                                           : QString::number(ordinal));
            break;
        }
        case TPropKind::Float:
            if (property->FloatType() == TFloatType::Date)
                writer.WriteValue(name, FormatDateTime(QStringLiteral("yyyy'-'mm'-'dd'T'hh':'nn':'ss'.'zzz"),
                                                       TDateTime(double(property->GetFloat(this))), HostFormatSettings()));
            else if (property->FloatType() == TFloatType::Currency)
                writer.WriteValue(name, FloatToStr(property->GetOrdinal(this) / 10000.0L, HostFormatSettings()));
            else
                writer.WriteValue(name, FloatToStr(property->GetFloat(this), HostFormatSettings()));
            break;
        case TPropKind::String:
            writer.WriteValue(name, property->GetString(this));
            break;
        case TPropKind::Class: {
            const TObject *value = property->GetObject(this);
            if (!value)
                break;
            if (const auto *scalar = dynamic_cast<const TKdRemotableScalar *>(value)) {
                writer.WriteValue(name, scalar->NativeToXS());
                break;
            }
            const auto *remotable = dynamic_cast<const TKdRemotable *>(value);
            if (!remotable)
                unsupported(*property);
            remotable->WriteTo(*writer.AddItem(name));
            break;
        }
        case TPropKind::DynArray:
            writeArray(*property, writer);
            break;
        default:
            unsupported(*property);
        }
    }
}

QString TKdRemotable::ToXML() const
{
    TNetRootClass root(ClassName());
    WriteTo(root);
    return root.SaveToXML();
}

std::unique_ptr<TKdRemotable> TKdRemotable::FromXML(const QString &xml)
{
    return ParseXmlToObject(xml);
}

bool TKdRemotable::AppendArrayElement(const QString &, TKdRemotable *)
{
    return false;
}
