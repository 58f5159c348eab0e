#include "kdInteropBusinessResult.h"

#include "kdNetClass.h"

#include "platform/component/PropertyPublisher.h"
#include "platform/component/RemotableClassRegistry.h"

void InteropBusinessViolation::PublishProperties(TPropertyPublisher<InteropBusinessViolation> &p)
{
    p.string("ViolationError", [](const InteropBusinessViolation *v) { return v->ViolationError; });
    p.enumeration("Level", [](const InteropBusinessViolation *v) { return v->Level; }, nullptr,
                  {"ibvWarning", "ibvError"});
    p.string("Message", [](const InteropBusinessViolation *v) { return v->Message; });
}

void InteropBusinessViolationCollectionContainer::PublishProperties(
    TPropertyPublisher<InteropBusinessViolationCollectionContainer> &p)
{
    p.dynArray("Items", [](const InteropBusinessViolationCollectionContainer *c) -> const auto & { return c->Items; });
}

void InteropBusinessResult::PublishProperties(TPropertyPublisher<InteropBusinessResult> &p)
{
    p.object("aInteropBusinessViolationCollectionContainer", &InteropBusinessResult::Container);
}

InteropBusinessResult::InteropBusinessResult()
    : m_container(std::make_unique<InteropBusinessViolationCollectionContainer>())
{
}

InteropBusinessResult::~InteropBusinessResult() = default;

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
    root.SetMode(true);
    root.WriteValue(QStringLiteral("Version"), QStringLiteral("1"));
    root.SetMode(false);
    root.AddItem(QStringLiteral("InfosInterop"));
    result.WriteTo(*root.AddItem(QStringLiteral("Data"))->AddItem(result.ClassName()));
    return root.SaveToXML(XmlDocument::Layout::Indented);
}

void RegisterBusinessResultClasses()
{
    const QString nameSpace = QLatin1String(KorInteropNamespace);
    for (const TClass *cls : {InteropBusinessResult::StaticClass(),
                              InteropBusinessViolationCollectionContainer::StaticClass(),
                              InteropBusinessViolation::StaticClass()})
        RegisterRemotableClass(cls, nameSpace);
}
