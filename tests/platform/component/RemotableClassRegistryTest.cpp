/*
 * Checks the registry that finds classes by namespace and name, apart from the one GetClass
 * searches. Two empty classes whose names differ only in case serve to provoke a clash. The
 * registry outlives the test, so the test takes back what it registered.
 */
#include "platform/component/ClassRegistry.h"
#include "platform/component/Component.h"
#include "platform/component/RemotableClassRegistry.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

class TRemoteA : public TPersistent
{
    DECLARE_CLASS(TRemoteA, TPersistent)
};

// Another class spelled like TRemoteA but for the case.
class TREMOTEa : public TPersistent
{
    DECLARE_CLASS(TREMOTEa, TPersistent)
};

TEST(RemotableClassRegistry, ClassesAreFoundByNamespaceAndNameApartFromTheClassRegistry)
{
    const QString ns = QStringLiteral("EspaceTest");
    RegisterRemotableClass(TRemoteA::StaticClass(), ns);
    // Registering the same class again is accepted; only a different class under the same name is
    // refused.
    EXPECT_NO_THROW(RegisterRemotableClass(TRemoteA::StaticClass(), ns));
    EXPECT_EQ(GetRemotableClass(ns, QStringLiteral("tremotea")), TRemoteA::StaticClass());
    // The case of a class name does not matter, but that of a namespace does.
    EXPECT_EQ(GetRemotableClass(QStringLiteral("espacetest"), QStringLiteral("TRemoteA")), nullptr);
    EXPECT_EQ(GetRemotableClass(QStringLiteral("Autre"), QStringLiteral("TRemoteA")), nullptr);
    EXPECT_EQ(GetClass(QStringLiteral("TRemoteA")), nullptr);

    EXPECT_THROW(RegisterRemotableClass(TREMOTEa::StaticClass(), ns), EFilerError);
    // Each namespace holds its own.
    RegisterRemotableClass(TREMOTEa::StaticClass(), QStringLiteral("Autre"));
    EXPECT_EQ(GetRemotableClass(QStringLiteral("Autre"), QStringLiteral("TRemoteA")), TREMOTEa::StaticClass());

    // The name matches but the class does not, so the registered TRemoteA stays.
    UnRegisterRemotableClass(TREMOTEa::StaticClass(), ns);
    EXPECT_EQ(GetRemotableClass(ns, QStringLiteral("TRemoteA")), TRemoteA::StaticClass());
    UnRegisterRemotableClass(TRemoteA::StaticClass(), ns);
    EXPECT_EQ(GetRemotableClass(ns, QStringLiteral("TRemoteA")), nullptr);
    UnRegisterRemotableClass(TREMOTEa::StaticClass(), QStringLiteral("Autre"));
}

} // namespace
