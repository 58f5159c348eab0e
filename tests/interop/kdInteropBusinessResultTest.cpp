/*
 * Checks how business violations found by native code travel back to the host. Handlers of a
 * command add violations to a result object, and the writer turns that object into a KorInterop
 * document. RunHostCommand returns the document beside the command's own text result, and leaves
 * it empty when there was no violation. The classes must be registered under the KorInterop
 * namespace for lookup by name, but stay out of reach of the host's object factory.
 */
#include "interop/kdInteropBusinessResult.h"
#include "interop/kdObjectFactory.h"
#include "kordan/app/kdHostedMode.h"
#include "kordan/interop/kdInteropIds.h"
#include "platform/component/RemotableClassRegistry.h"

#include <gtest/gtest.h>

namespace {

TEST(InteropBusinessResult, WrittenUnderKorInteropWithOneElementPerViolation)
{
    InteropBusinessResult result;
    EXPECT_FALSE(result.HasViolations());
    result.AddViolation(QStringLiteral("E1"), ibvWarning, QStringLiteral("prix nul"));
    // The "<" has to come out as &lt; in the message below, and the second violation has to follow
    // the first.
    result.AddViolation(QStringLiteral("E2"), ibvError, QStringLiteral("taux < 0"));
    EXPECT_TRUE(result.HasViolations());
    // The whole text is compared, so indentation, the empty InfosInterop element and the final
    // line break are part of what is checked.
    EXPECT_EQ(WriteBusinessResultXml(result), QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<KorInterop Version="1">
  <InfosInterop/>
  <Data>
    <InteropBusinessResult>
      <aInteropBusinessViolationCollectionContainer>
        <Items>
          <InteropBusinessViolation>
            <ViolationError>E1</ViolationError>
            <Level>ibvWarning</Level>
            <Message>prix nul</Message>
          </InteropBusinessViolation>
          <InteropBusinessViolation>
            <ViolationError>E2</ViolationError>
            <Level>ibvError</Level>
            <Message>taux &lt; 0</Message>
          </InteropBusinessViolation>
        </Items>
      </aInteropBusinessViolationCollectionContainer>
    </InteropBusinessResult>
  </Data>
</KorInterop>
)"));
}

TEST(InteropBusinessResult, AHostCommandReturnsItOnlyWhenTheHandlerAddedAViolation)
{
    TKDManagedWorldConnector connector(nullptr);
    // Captured by reference: the same handler stays quiet in the first run and adds a violation in
    // the second.
    bool violate = false;
    connector.OnCommand = [&](TObject *, const QString &, const QString &, QString &result,
                              InteropBusinessResult *business) {
        result = QStringLiteral("fait");
        if (violate)
            business->AddViolation(QStringLiteral("E1"), ibvError, QStringLiteral("x"));
    };
    QString businessXml, result;
    RunHostCommand(&connector, QStringLiteral("Close"), QString(), QString(), businessXml, result);
    EXPECT_EQ(result, QStringLiteral("fait"));
    // The handler was given a result object but added nothing to it, so no document is written,
    // not even an empty one.
    EXPECT_TRUE(businessXml.isEmpty());
    violate = true;
    RunHostCommand(&connector, QStringLiteral("Close"), QString(), QString(), businessXml, result);
    EXPECT_TRUE(businessXml.contains(QStringLiteral("<ViolationError>E1</ViolationError>"))) << businessXml.toStdString();
    EXPECT_TRUE(businessXml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KorInterop Version=\"1\">")));
}

} // namespace

namespace {

TEST(InteropBusinessResult, ItsClassesAreRemotableUnderKorInteropButNotCreatableByTheHost)
{
    RegisterBusinessResultClasses();
    for (const TClass *cls : {InteropBusinessResult::StaticClass(),
                              InteropBusinessViolationCollectionContainer::StaticClass(),
                              InteropBusinessViolation::StaticClass()}) {
        SCOPED_TRACE(qPrintable(cls->ClassName()));
        // The class name is found in lower case too, while the right class under another namespace
        // gives nothing.
        EXPECT_EQ(GetRemotableClass(QStringLiteral("KorInterop"), cls->ClassName().toLower()), cls);
        EXPECT_EQ(GetRemotableClass(QStringLiteral("Autre"), cls->ClassName()), nullptr);
        // The factory creates by the class registry only.
        EXPECT_EQ(GetInteropClass(cls->ClassName()), nullptr);
    }
}

} // namespace
