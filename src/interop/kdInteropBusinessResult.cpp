/*
 * Holds the violations found while a host command runs and writes them as XML. Each class
 * publishes its properties by name, and the list grows through AddViolation or AppendArrayElement.
 * Ownership goes down from the result to its container and from there to the violations. The
 * container is never null, which HasViolations and AddViolation rely on.
 */
#include "kdInteropBusinessResult.h"

#include "kdNetClass.h"

#include "platform/component/PropertyPublisher.h"
#include "platform/component/RemotableClassRegistry.h"

void InteropBusinessViolation::PublishProperties(TPropertyPublisher<InteropBusinessViolation> &p)
{
    p.string("ViolationError", [](const InteropBusinessViolation *v) { return v->ViolationError; },
             [](InteropBusinessViolation *v, const QString &s) { v->ViolationError = s; });
    // The names follow the order of the enumerators, ibvWarning 0 and ibvError 1, so a level added
    // to the enum needs its name at the same place here.
    p.enumeration("Level", [](const InteropBusinessViolation *v) { return v->Level; },
                  [](InteropBusinessViolation *v, InteropBusinessViolationLevel l) { v->Level = l; },
                  {"ibvWarning", "ibvError"});
    p.string("Message", [](const InteropBusinessViolation *v) { return v->Message; },
             [](InteropBusinessViolation *v, const QString &s) { v->Message = s; });
}

void InteropBusinessViolationCollectionContainer::PublishProperties(
    TPropertyPublisher<InteropBusinessViolationCollectionContainer> &p)
{
    // Returned by reference: a vector of unique_ptr cannot be copied.
    p.dynArray("Items", [](const InteropBusinessViolationCollectionContainer *c) -> const auto & { return c->Items; });
}

void InteropBusinessResult::PublishProperties(TPropertyPublisher<InteropBusinessResult> &p)
{
    p.object("aInteropBusinessViolationCollectionContainer", &InteropBusinessResult::Container,
             &InteropBusinessResult::SetContainer);
}

bool InteropBusinessViolationCollectionContainer::AppendArrayElement(const QString &property, TKdRemotable *element)
{
    auto *violation = dynamic_cast<InteropBusinessViolation *>(element);
    // Ownership passes only with the answer true; on false the element is untouched and still the
    // caller's. The name is compared without regard to case, so "items" is accepted too.
    if (!violation || property.compare(QLatin1String("Items"), Qt::CaseInsensitive) != 0)
        return false;
    Items.emplace_back(violation);
    return true;
}

InteropBusinessResult::InteropBusinessResult()
    : m_container(std::make_unique<InteropBusinessViolationCollectionContainer>())
{
}

InteropBusinessResult::~InteropBusinessResult() = default;

void InteropBusinessResult::SetContainer(InteropBusinessViolationCollectionContainer *container)
{
    // Frees the container held, so a pointer got earlier from Container() is no longer valid after
    // this.
    m_container.reset(container ? container : new InteropBusinessViolationCollectionContainer);
}

void InteropBusinessResult::AddViolation(const QString &violationError, InteropBusinessViolationLevel level,
                                         const QString &message)
{
    auto violation = std::make_unique<InteropBusinessViolation>();
    violation->ViolationError = violationError;
    violation->Level = level;
    violation->Message = message;
    m_container->Items.push_back(std::move(violation));
}

QString WriteBusinessResultXml(const InteropBusinessResult &result)
{
    TNetRootClass root(QStringLiteral("KorInterop"));
    // While the mode is on, the value written becomes an attribute of the root, Version="1". It is
    // turned off again before the child elements are added.
    root.SetMode(true);
    root.WriteValue(QStringLiteral("Version"), QStringLiteral("1"));
    root.SetMode(false);
    root.AddItem(QStringLiteral("InfosInterop"));
    // Data gets one element named after the result's class, and the result writes its published
    // properties inside it.
    result.WriteTo(*root.AddItem(QStringLiteral("Data"))->AddItem(result.ClassName()));
    return root.SaveToXML(XmlDocument::Layout::Indented);
}

void RegisterBusinessResultClasses()
{
    const QString nameSpace = QLatin1String(KorInteropNamespace);
    // The result carries the other two classes inside it, so the three are registered together
    // under one namespace; a further class nested in them belongs in this list too.
    for (const TClass *cls : {InteropBusinessResult::StaticClass(),
                              InteropBusinessViolationCollectionContainer::StaticClass(),
                              InteropBusinessViolation::StaticClass()})
        RegisterRemotableClass(cls, nameSpace);
}
