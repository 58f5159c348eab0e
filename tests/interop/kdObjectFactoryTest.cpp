/*
 * Creates objects by class name through the object factory, as a host program would, and drives
 * them by the numeric ids it hands back. CreateObject returns the object with its connector's id;
 * CallObject and SendMessage find the connector from that id and run its handlers. Freeing an
 * object makes its ids invalid and tells the host callback. The probes must be registered before
 * they are created, and the factory is freed after each fixture test. The last test calls
 * RunHostCommand directly to show where a handler's exception ends up.
 */
#include "interop/kdObjectFactory.h"
#include "kordan/TestAppli.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/interop/kdInteropIds.h"
#include "platform/rtl/Exceptions.h"
#include "platform/component/ClassRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Global because the host callback is a plain function and cannot capture the test. SetUp empties
// it, which also drops what a previous teardown recorded.
std::vector<std::string> g_hostCommands;

// Keeps just the command name, leaves both output pointers untouched and returns 0.
std::int32_t recordingHost(std::int32_t, const char *command, const char *, const char *, char **, char **)
{
    g_hostCommands.push_back(command);
    return 0;
}

// An object the host may create: it answers "Echo" with its argument and
// reads the window messages it is sent.
class TFactoryProbe : public TComponent
{
    DECLARE_CLASS(TFactoryProbe, TComponent)
public:
    // The connector receives the probe itself and is not deleted here: freeing the probe is enough
    // to bring it down, as the "Destroy" check below relies on.
    explicit TFactoryProbe(TComponent *owner)
        : TComponent(owner), connector(new TKDManagedWorldConnector(this))
    {
        // The comparison respects case: "echo" does not match, so result stays as it was passed
        // in.
        connector->OnCommand = [](TObject *, const QString &command, const QString &argument, QString &result,
                                  InteropBusinessResult *) {
            if (command == QStringLiteral("Echo"))
                result = argument;
        };
        // lParam comes before wParam in this signature. Only message 0x100 is reported as handled;
        // another one sets the flag to 0.
        connector->OnMessage = [this](TObject *, std::uintptr_t, std::uint32_t msg, std::int32_t lParam,
                                      std::int32_t wParam, std::int32_t &handled) {
            lastLParam = lParam;
            lastWParam = wParam;
            handled = msg == 0x100 ? 1 : 0;
        };
    }
    TKDManagedWorldConnector *connector;
    std::int32_t lastLParam = 0;
    std::int32_t lastWParam = 0;
};

// One with no connector at all.
class TFactoryPlain : public TComponent
{
    DECLARE_CLASS(TFactoryPlain, TComponent)
public:
    using TComponent::TComponent;
};

class ObjectFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterClasses({TFactoryProbe::StaticClass(), TFactoryPlain::StaticClass()});
        g_hostCommands.clear();
    }
    void TearDown() override
    {
        // The factory owns what a test leaves behind, so it goes first, while the classes of those
        // objects are still registered.
        FreeObjectFactory();
        UnRegisterClass(TFactoryProbe::StaticClass());
        UnRegisterClass(TFactoryPlain::StaticClass());
    }
    // Passes only if the call throws EKDInteropBadId with this message. A normal return is a
    // failure, and another exception type is not caught here.
    static void expectBadId(const std::function<void()> &call)
    {
        try {
            call();
            ADD_FAILURE() << "accepted";
        } catch (const EKDInteropBadId &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Mauvaise Id"));
        }
    }
};

TEST_F(ObjectFactoryTest, CreatesRegisteredClassesAndBindsTheirConnector)
{
    // An unknown class name is not an exception: the object is null and the connector id is -1.
    EXPECT_EQ(ObjectFactory().CreateObject(QStringLiteral("TInconnue"), 1, recordingHost).object, nullptr);
    EXPECT_EQ(ObjectFactory().CreateObject(QStringLiteral("TInconnue"), 1, recordingHost).connectorId, -1);

    const TObjectFactory::TCreated plain = ObjectFactory().CreateObject(QStringLiteral("TFactoryPlain"), 1, nullptr);
    ASSERT_NE(plain.object, nullptr);
    // -1 also stands for an object made without a connector, so a caller must test the object, not
    // the id, to learn whether creation worked.
    EXPECT_EQ(plain.connectorId, -1);
    EXPECT_EQ(plain.object->Owner(), &ObjectFactory());

    const TObjectFactory::TCreated probe = ObjectFactory().CreateObject(QStringLiteral("TFactoryProbe"), 77,
                                                                        recordingHost);
    auto *object = dynamic_cast<TFactoryProbe *>(probe.object);
    ASSERT_NE(object, nullptr);
    // The id leads back to the very connector the probe built, which now carries the managed id
    // and the callback given to CreateObject.
    EXPECT_EQ(TKDInteropIds::Instance().Find<TKDManagedWorldConnector>(probe.connectorId), object->connector);
    EXPECT_EQ(object->connector->ManagedId(), 77);
    EXPECT_EQ(object->connector->Callback(), &recordingHost);
}

// Nothing in the program opens the chart editor: the library registers it
// at its start for the host, which opens it by name.
TEST_F(ObjectFactoryTest, MakesTheChartEditorByName)
{
    const TObjectFactory::TCreated made =
        ObjectFactory().CreateObject(QStringLiteral("TRGGraChartEditorForm"), 3, nullptr);
    ASSERT_NE(made.form, nullptr);
    EXPECT_STREQ(made.form->metaObject()->className(), "TRGGraChartEditorForm");
    // The factory recognises the form it made, and the form is handed back to it through FreeForm
    // instead of being deleted directly.
    EXPECT_TRUE(ObjectFactory().MadeForm(made.form));
    ObjectFactory().FreeForm(made.form);
}

TEST_F(ObjectFactoryTest, CommandsAndMessagesReachTheConnectorTheIdNames)
{
    const TObjectFactory::TCreated probe = ObjectFactory().CreateObject(QStringLiteral("TFactoryProbe"), 5,
                                                                        recordingHost);
    auto *object = static_cast<TFactoryProbe *>(probe.object);
    QString business, result;
    // The probe's handler leaves its last parameter unused, so the fourth argument has no effect
    // on the echo.
    ObjectFactory().CallObject(probe.connectorId, QStringLiteral("Echo"), QStringLiteral("bonjour"),
                               QStringLiteral("ignoré"), business, result);
    EXPECT_EQ(result, QStringLiteral("bonjour"));
    EXPECT_TRUE(business.isEmpty());

    // A command no handler knows: success, empty texts.
    result.clear();
    ObjectFactory().CallObject(probe.connectorId, QStringLiteral("echo"), QStringLiteral("x"), QString(), business,
                               result);
    EXPECT_TRUE(result.isEmpty());

    std::int32_t handled = 0;
    // 22 and 11 differ so that swapped parameters would be noticed.
    ObjectFactory().SendMessage(probe.connectorId, 0, 0x100, 22, 11, handled);
    EXPECT_EQ(object->lastLParam, 22);
    EXPECT_EQ(object->lastWParam, 11);
    EXPECT_EQ(handled, 1);

    // Without a handler the texts stay empty and Handled as the host gave it.
    object->connector->OnCommand = nullptr;
    object->connector->OnMessage = nullptr;
    ObjectFactory().CallObject(probe.connectorId, QStringLiteral("Echo"), QStringLiteral("x"), QString(), business,
                               result);
    EXPECT_TRUE(result.isEmpty());
    // 7 is a value the probe's own handler cannot produce, so a stray write to the flag would
    // show.
    handled = 7;
    ObjectFactory().SendMessage(probe.connectorId, 0, 0x100, 1, 2, handled);
    EXPECT_EQ(handled, 7);
}

TEST_F(ObjectFactoryTest, IdsOfFreedObjectsAndOfAnotherKindAreRefused)
{
    const TObjectFactory::TCreated probe = ObjectFactory().CreateObject(QStringLiteral("TFactoryProbe"), 5,
                                                                        recordingHost);
    // The object has an id of its own, distinct in kind from its connector's. It is valid while
    // the object lives, yet CallObject and SendMessage refuse it because they need a connector's
    // id.
    const std::int32_t objectId = TKDInteropIds::Instance().IdOf(probe.object);
    QString business, result;
    std::int32_t handled = 0;
    expectBadId([&] { ObjectFactory().CallObject(objectId, QStringLiteral("Echo"), {}, {}, business, result); });
    expectBadId([&] { ObjectFactory().SendMessage(objectId, 0, 0, 0, 0, handled); });

    ObjectFactory().FreeObject(probe.object);
    // The bound connector told the host to release its counterpart.
    EXPECT_EQ(g_hostCommands, std::vector<std::string>{"Destroy"});
    // The same call with the connector's own id now fails too, because the connector went with its
    // object.
    expectBadId([&] { ObjectFactory().CallObject(probe.connectorId, QStringLiteral("Echo"), {}, {}, business, result); });
    expectBadId([&] { TKDInteropIds::Instance().Find<TComponent>(objectId); });

    // A new object never gets an old id back.
    const TObjectFactory::TCreated again = ObjectFactory().CreateObject(QStringLiteral("TFactoryProbe"), 5, nullptr);
    // Strictly greater, not merely different: ids keep rising, so a host holding an old id cannot
    // reach a newer object by mistake.
    EXPECT_GT(again.connectorId, probe.connectorId);
    EXPECT_GT(TKDInteropIds::Instance().IdOf(again.object), objectId);
}

TEST(RunHostCommand, AHandlersFailureGoesToTheFrameworkAndNeverToTheHost)
{
    // Declared first so that it outlives the connector. Its ui records the warnings and error
    // forms that the checks read.
    kdtest::TestAppli<> app;
    TKDManagedWorldConnector connector(nullptr);
    // Captured by reference, so the single handler below can throw something different on each
    // call.
    std::function<void()> fail;
    connector.OnCommand = [&](TObject *, const QString &, const QString &, QString &result, InteropBusinessResult *) {
        // Set before the throw, to show that text written ahead of a failure still reaches the
        // caller.
        result = QStringLiteral("partiel");
        fail();
    };
    QString business, result;
    fail = [] { throw EKDWarning(QStringLiteral("Saisie incomplète")); };
    EXPECT_NO_THROW(RunHostCommand(&connector, QStringLiteral("Close"), {}, {}, business, result));
    EXPECT_EQ(app.ui.warnings, QStringList{QStringLiteral("Saisie incomplète")});
    EXPECT_EQ(result, QStringLiteral("partiel"));

    // EAbort ends the command silently: the warning count stays at 1 from the previous call and no
    // error form appears.
    fail = [] { throw EAbort(QStringLiteral("abandon")); };
    EXPECT_NO_THROW(RunHostCommand(&connector, QStringLiteral("Close"), {}, {}, business, result));
    EXPECT_EQ(app.ui.warnings.size(), 1);
    EXPECT_TRUE(app.ui.errorForms.empty());
}

} // namespace
