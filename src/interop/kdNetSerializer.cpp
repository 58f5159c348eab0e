/*
 * Rebuilds an object graph while the parser streams the XML, with a stack holding an entry for
 * each open element. startElement pushes an entry for an object, an array or a scalar property,
 * and a new object joins its holder at once, still unfilled; characters gathers text; endElement
 * converts that text and pops the entry. The root object belongs to its entry until that is
 * popped, then to the reader until TakeResult. ParseXmlToObject drives the pass and turns handler
 * and parser failures into ESaxException.
 */
#include "kdNetSerializer.h"

#include "kdHostFormatSettings.h"

#include "platform/component/PropertyInfo.h"
#include "platform/component/RemotableClassRegistry.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlSaxReader.h"

#include <QRegularExpression>

#include <limits>

namespace {

[[noreturn]] void notAnInteger(const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));
}

// The property's current value plus the text, within the property's width.
qint64 addInteger(const TPropInfo &property, qint64 current, const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    qint64 sum = 0;
    // The sum is checked for 64-bit overflow here and for the 32-bit range below: an Integer
    // property at 5 given "7" yields 12, while one at 2147483647 given "1" is refused.
    if (!ok || __builtin_add_overflow(current, value, &sum))
        notAnInteger(text);
    if (property.Kind() == TPropKind::Integer
        && (sum < std::numeric_limits<qint32>::min() || sum > std::numeric_limits<qint32>::max()))
        notAnInteger(text);
    return sum;
}

qint64 enumerationValue(const TPropInfo &property, const QString &text)
{
    // The index in this list becomes the ordinal: a Boolean without names of its own uses false =
    // 0 and true = 1, so "TRUE" gives 1. The text is not trimmed, so surrounding blanks make it
    // fail.
    const QStringList names = property.Kind() == TPropKind::Boolean && property.IdentNames().isEmpty()
                                  ? QStringList{QStringLiteral("false"), QStringLiteral("true")}
                                  : property.IdentNames();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    throw EConvertError(
        QStringLiteral("'%1' n'est pas une valeur correcte de la propriété %2").arg(text, property.Name()));
}

// An XML date and time: "yyyy-mm-dd", optionally followed by
// "Thh:nn:ss[.fff]" and a zone; the zone is not applied, as a TDateTime has
// none.
TDateTime xmlDateTime(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,9}))?)?(?:Z|[+-]\d{2}:\d{2})?$)"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    TDateTime date = 0;
    TDateTime time = 0;
    // Absent groups read as 0, so a bare date means midnight. The fraction is cut or padded to
    // three digits: ".5" gives 500 ms and ".123456" gives 123.
    if (!m.hasMatch() || !TryEncodeDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), date)
        || !TryEncodeTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                          m.captured(7).left(3).leftJustified(3, u'0').toInt(), time))
        throw EConvertError(QStringLiteral("'%1' n'est pas une date et heure correcte").arg(text));
    // A negative TDateTime keeps its time of day as the size of the fraction: 1899-12-29T06:00:00
    // has date -1 and time 0.25, which must give -1.25, not -0.75.
    return date < 0 ? date - time : date + time;
}

// The text as bytes in the encoding its declaration names: UTF-8 unless it
// names the host's single-byte one.
QByteArray documentBytes(const QString &xml)
{
    static const QRegularExpression declared(
        QStringLiteral(R"(^\s*<\?xml[^>]*\sencoding\s*=\s*["']([^"']*)["'])"));
    // Without a declared encoding the capture is empty, matches neither name and leads to UTF-8.
    const QString encoding = declared.match(xml).captured(1);
    if (encoding.compare(QLatin1String("windows-1252"), Qt::CaseInsensitive) == 0
        || encoding.compare(QLatin1String("iso-8859-1"), Qt::CaseInsensitive) == 0)
        return CodePage::cp1252().encode(xml);
    return xml.toUtf8();
}

TKdRemotable *createRemotable(const QString &className)
{
    const TClass *cls = GetRemotableClass(QLatin1String(KorInteropNamespace), className);
    // The base class test makes the static_cast below valid, as the name comes from the document.
    if (!cls || !cls->canCreate() || !cls->InheritsFrom(TKdRemotable::StaticClass()))
        throw ESerializeException(2, QStringLiteral("Classe non trouvée: %1").arg(className));
    auto *object = static_cast<TKdRemotable *>(cls->Create());
    object->Initialize();
    object->Clear();
    return object;
}

[[noreturn]] void notCreated(const QString &name)
{
    throw ESaxException(QStringLiteral("L'objet ") + name + QStringLiteral(" n'a pu être créé"));
}

[[noreturn]] void readOnly(const TPropInfo &property)
{
    throw ESaxException(QStringLiteral("La propriété %1 ne peut être écrite").arg(property.Name()));
}

} // namespace

TkdStackObjectClass::TkdStackObjectClass(const QString &name, TkdStackObject *parent, const TPropInfo *propInfo,
                                         const QString &className)
    : TkdStackObject(name, parent, propInfo), ClassName(className)
{
}

TKdRemotable *TkdStackObjectClass::Object()
{
    // m_object stays set after TakeObject or ReleaseObject, so nested elements still reach the
    // object once its holder owns it. An array entry has an empty ClassName and therefore gives
    // null.
    if (!m_object && !ClassName.isEmpty()) {
        m_owned.reset(createRemotable(ClassName));
        m_object = m_owned.get();
    }
    return m_object;
}

std::unique_ptr<TkdStackObject> TkdSaxStack::Pop()
{
    // The stack must not be empty, as back() on an empty vector is undefined; endElement tests
    // Top() first.
    std::unique_ptr<TkdStackObject> top = std::move(m_objects.back());
    m_objects.pop_back();
    return top;
}

void TkdSaxReader::startElement(const XmlSaxElement &element)
{
    const QString localName = element.localName();
    TkdStackObject *top = m_stack.Top();
    auto *topClass = dynamic_cast<TkdStackObjectClass *>(top);
    auto *topArray = dynamic_cast<TkdStackObjectArray *>(top);
    // An array entry is also a TkdStackObjectClass, so both casts succeed for it and the array
    // case has to be taken first.
    if (!top || topArray) {
        // The root and every array item are named after their class.
        pushClassUnder(top, std::make_unique<TkdStackObjectClass>(localName, top, nullptr, localName));
        return;
    }
    // A scalar property entry has no object, so an element nested in one ends in notCreated.
    TKdRemotable *holder = topClass ? topClass->Object() : nullptr;
    const TPropInfo *property = holder && !localName.isEmpty() ? holder->ClassType()->FindProperty(localName) : nullptr;
    if (!property)
        notCreated(localName);
    switch (property->Kind()) {
    case TPropKind::Integer:
    case TPropKind::Int64:
    case TPropKind::Char:
    case TPropKind::Enumeration:
    case TPropKind::Boolean:
    case TPropKind::Float:
    case TPropKind::String:
        m_stack.Push(std::make_unique<TkdStackObjectProperty>(localName, top, property));
        return;
    case TPropKind::Class:
        if (!property->ObjectClass())
            notCreated(localName);
        // The element name selects the property; the class to create comes from the property's
        // declaration.
        pushClassUnder(top, std::make_unique<TkdStackObjectClass>(localName, top, property,
                                                                  property->ObjectClass()->ClassName()));
        return;
    case TPropKind::DynArray:
        if (property->ArrayDimensions() > 1)
            throw ESaxException(QStringLiteral("Tableau multi-dimensionnel non géré."));
        if (property->ElementTypeName().isEmpty())
            throw ESaxException(QStringLiteral("Ne devrais jamais arriver."));
        m_stack.Push(std::make_unique<TkdStackObjectArray>(localName, top, property, property->ElementTypeName()));
        return;
    default:
        throw ESaxException(QStringLiteral("Type de donnée nom géré"));
    }
}

// Pushes object above top and hands its object to what top stands for: an
// array's holder gets it as an item, an object as the property it names.
void TkdSaxReader::pushClassUnder(TkdStackObject *top, std::unique_ptr<TkdStackObjectClass> object)
{
    TkdStackObjectClass *pushed = object.get();
    m_stack.Push(std::move(object));
    // The entry owns the new object until ReleaseObject, so the object is freed with the entry
    // when a check below throws.
    TKdRemotable *value = pushed->Object();
    if (auto *array = dynamic_cast<TkdStackObjectArray *>(top)) {
        // Apart from case, the item's class name must equal the declared element class, so a
        // derived class under its own name is refused.
        if (pushed->ClassName.compare(array->ElementClassName, Qt::CaseInsensitive) != 0
            || (array->PropInfo->ObjectClass() && !value->ClassType()->InheritsFrom(array->PropInfo->ObjectClass())))
            throw ESaxException(QStringLiteral("Impossible d'ajouter un objet de type ") + pushed->ClassName
                                + QStringLiteral(" au tableau ") + array->Name
                                + QStringLiteral(" qui attend des objets de type: ") + array->ElementClassName);
        // startElement pushes an array entry only above an entry that has an object, which makes
        // this cast valid.
        auto *holder = static_cast<TkdStackObjectClass *>(array->Parent);
        if (!holder->Object()->AppendArrayElement(array->PropInfo->Name(), value))
            readOnly(*array->PropInfo);
        pushed->ReleaseObject();
        array->Items.push_back(value);
    } else if (auto *holder = dynamic_cast<TkdStackObjectClass *>(top)) {
        // PropInfo is set here: the entries without one are the root and array items, and neither
        // reaches this branch.
        const TPropInfo &property = *pushed->PropInfo;
        if (property.IsReadOnly())
            readOnly(property);
        property.SetObject(holder->Object(), value);
        pushed->ReleaseObject();
    }
}

void TkdSaxReader::characters(const QString &text)
{
    TkdStackObject *top = m_stack.Top();
    if (auto *property = dynamic_cast<TkdStackObjectProperty *>(top)) {
        property->Text += text;
        // An element that delivers no text keeps this false, and endElement then leaves its
        // property untouched.
        property->HasText = true;
    } else if (auto *object = dynamic_cast<TkdStackObjectClass *>(top);
               object && dynamic_cast<TKdRemotableScalar *>(object->Object())) {
        // Text directly inside other objects, such as line breaks between child elements, is
        // dropped.
        object->Text += text;
    }
}

// The whole text of a property element, assigned once: integers and
// strings receive their current value plus the text.
void TkdSaxReader::applyText(const TkdStackObjectProperty &element)
{
    const TPropInfo &property = *element.PropInfo;
    TKdRemotable *object = static_cast<TkdStackObjectClass *>(element.Parent)->Object();
    const QString &text = element.Text;
    if (property.IsReadOnly())
        readOnly(property);
    switch (property.Kind()) {
    case TPropKind::Integer:
    case TPropKind::Int64:
        property.SetOrdinal(object, addInteger(property, property.GetOrdinal(object), text));
        break;
    case TPropKind::Char:
        if (text.size() != 1)
            throw EConvertError(QStringLiteral("'%1' n'est pas un caractère").arg(text));
        property.SetOrdinal(object, text.at(0).unicode());
        break;
    case TPropKind::Enumeration:
    case TPropKind::Boolean:
        property.SetOrdinal(object, enumerationValue(property, text));
        break;
    case TPropKind::Float:
        if (property.FloatType() == TFloatType::Date)
            property.SetFloat(object, double(xmlDateTime(text)));
        else if (property.FloatType() == TFloatType::Currency)
            property.SetOrdinal(object, Currency::fromExtended(StrToFloat(text, HostFormatSettings())).raw());
        else
            property.SetFloat(object, StrToFloat(text, HostFormatSettings()));
        break;
    case TPropKind::String:
        property.SetString(object, property.GetString(object) + text);
        break;
    default:
        break;
    }
}

void TkdSaxReader::endElement(const XmlSaxElement &element)
{
    const QString localName = element.localName();
    TkdStackObject *top = m_stack.Top();
    if (!top || top->Name.compare(localName, Qt::CaseInsensitive) != 0)
        return;
    if (auto *property = dynamic_cast<TkdStackObjectProperty *>(top); property && property->HasText)
        applyText(*property);
    auto *object = dynamic_cast<TkdStackObjectClass *>(top);
    // An array entry has no object of its own and would overwrite Result with null.
    if (object && !dynamic_cast<TkdStackObjectArray *>(top)) {
        TKdRemotable *value = object->Object();
        // The scalar may already belong to its holder; it is converted only now because its text
        // is complete only now.
        if (auto *scalar = dynamic_cast<TKdRemotableScalar *>(value))
            scalar->XSToNative(object->Text);
        m_stack.Result = value;
    }
    std::unique_ptr<TkdStackObject> popped = m_stack.Pop();
    // An empty stack means the root has closed. No holder took its object, so the entry still owns
    // it and passes it to the reader.
    if (!m_stack.Top())
        if (auto *root = dynamic_cast<TkdStackObjectClass *>(popped.get()))
            m_root = root->TakeObject();
}

std::unique_ptr<TKdRemotable> TkdSaxReader::TakeResult()
{
    // The root closes last, so Result then equals m_root. Without a closed root, or on a second
    // call, the answer is null.
    if (m_root && m_root.get() == m_stack.Result)
        return std::move(m_root);
    return nullptr;
}

std::unique_ptr<TKdRemotable> ParseXmlToObject(const QString &xml)
{
    TkdSaxReader reader;
    const XmlSaxOutcome outcome = XmlSaxReader::parse(documentBytes(xml), reader);
    // A failure in the reader's own callbacks is reported ahead of any parser error. On either
    // throw, the local reader frees what it still owns.
    if (outcome.handlerFailed)
        throw ESaxException(outcome.handlerError);
    if (!outcome.parserErrors.isEmpty()) {
        const XmlParseError &error = outcome.parserErrors.first();
        throw ESaxException(QStringLiteral("Document XML incorrect, ligne %1 : %2").arg(error.line).arg(error.message));
    }
    return reader.TakeResult();
}
