// The form's manager: its owned rights, the function manager it points at,
// and the window context it binds, restores and saves outside the
// stand-alone mode.
#include "kordan/app/kdAppli.h"
#include "kordan/forms/kdForm.h"
#include "kordan/forms/kdFunctionManager.h"
#include "kordan/forms/kdManager.h"
#include "platform/component/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MemIniFile.h"
#include "support/TestFiles.h"
#include "kordan/TestAppli.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Counts its own destruction, so that a test sees who freed it.
class CountedRight : public TKDRight
{
public:
    explicit CountedRight(int &freed) : m_freed(freed) {}
    ~CountedRight() override { ++m_freed; }

private:
    int &m_freed;
};

} // namespace

TEST(kdManager, RightsAreOwnedAndReadInRange)
{
    int freed = 0;
    {
        TKDCustomRightManager manager(nullptr);
        EXPECT_EQ(manager.GetRightCount(), 0);
        EXPECT_THROW(manager.GetRight(0), EListError);
        manager.AddRight(std::make_unique<CountedRight>(freed));
        manager.AddRight(std::make_unique<CountedRight>(freed));
        EXPECT_EQ(manager.GetRightCount(), 2);
        EXPECT_NE(manager.GetRight(1), nullptr);
        for (int index : {-1, 2}) {
            try {
                manager.GetRight(index);
                ADD_FAILURE() << index;
            } catch (const EListError &e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Index de liste hors limites (%1)").arg(index));
            }
        }
    }
    EXPECT_EQ(freed, 2);
}

TEST(kdManager, FunctionManagerReferenceIsClearedWhicheverIsFreedFirst)
{
    {
        auto functions = std::make_unique<TKDFunctionManager>(nullptr);
        TKDCustomRightManager manager(nullptr);
        manager.SetKDFunctionManager(functions.get());
        EXPECT_EQ(manager.KDFunctionManager(), functions.get());
        functions.reset();
        EXPECT_EQ(manager.KDFunctionManager(), nullptr);
    }
    {
        TKDFunctionManager functions(nullptr);
        auto manager = std::make_unique<TKDCustomRightManager>(nullptr);
        manager->SetKDFunctionManager(&functions);
        manager.reset(); // the function manager forgets it: no dangling notification at its end
    }
    {
        // Both owned by one component, freed in the owner's order.
        TComponent owner(nullptr);
        auto *functions = new TKDFunctionManager(&owner);
        auto *manager = new TKDCustomRightManager(&owner);
        manager->SetKDFunctionManager(functions);
        delete functions;
        EXPECT_EQ(manager->KDFunctionManager(), nullptr);
    }
}

TEST(kdManager, FunctionContainersAreMadeByName)
{
    kdRegisterFunctionManagerClasses();
    for (const char *name : {"TKDFunctionManager", "TKDCustomFunctionContainer"}) {
        std::unique_ptr<TComponent> made(CreateComponentByName(QString::fromLatin1(name), nullptr));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ClassType()->ClassName(), QString::fromLatin1(name));
        EXPECT_NE(dynamic_cast<TKDContainer *>(made.get()), nullptr);
    }
}

namespace {

// Never started: not stand-alone.
class WindowContextTest : public ::testing::Test, protected kdtest::BareAppli
{
protected:
    QString iniFile() const { return dir.filePath(QStringLiteral("user.ini")); }
    // The user INI holding entry (none when nullopt) for the form "fTest".
    void useEntry(const std::optional<QByteArray> &entry)
    {
        QByteArray text = "[Kordan]\r\nHintPause=60\r\n";
        if (entry)
            text += "[TKDManager]\r\nfTest=" + *entry + "\r\n";
        testsupport::writeAll(iniFile(), text);
        appli.SetUserIni(std::make_unique<TMemIniFile>(iniFile()));
    }
    // A form with an Active context, created (DoCreate) at its first polish.
    std::unique_ptr<TKDForm> makeForm(const QRect &placed = QRect(5, 6, 200, 100))
    {
        auto form = std::make_unique<TKDForm>();
        form->setObjectName(QStringLiteral("fTest"));
        form->setGeometry(placed);
        form->kdm()->WindowContext()->SetActive(true);
        form->ensurePolished();
        return form;
    }
    QString storedEntry() const
    {
        return TMemIniFile(iniFile()).ReadString(QStringLiteral("TKDManager"), QStringLiteral("fTest"),
                                                 QStringLiteral("<aucune>"));
    }

    WindowContextTest() : BareAppli({QStringLiteral("/UNDEBUG")}) {}
};

} // namespace

TEST_F(WindowContextTest, RestoreReadsTheStoredEntry)
{
    ASSERT_FALSE(appli.StandAlone());
    struct Case
    {
        const char *why;
        std::optional<QByteArray> entry;
        bool maximised;
        QRect normal; // the bounds of the normal state
        bool restored;
    };
    const Case cases[] = {
        {"maximised, with the normal bounds kept", "10|20|300|400|2", true, QRect(20, 10, 400, 300), true},
        {"maximised without sizes: at 0, 0", "10|20|0|0|2", true, QRect(0, 0, 200, 100), true},
        {"fewer fields: the last one repeats (state 300 is not 2)", "10|20|300", false, QRect(20, 10, 300, 300), true},
        {"a field that is not a number counts 0", "a|20|300|400|1", false, QRect(20, 0, 400, 300), true},
        {"no entry leaves the form", std::nullopt, false, QRect(5, 6, 200, 100), false},
        {"an empty entry leaves the form", QByteArray(), false, QRect(5, 6, 200, 100), false},
    };
    for (const Case &c : cases) {
        useEntry(c.entry);
        auto form = makeForm();
        TKDWindowContextObject *context = form->kdm()->WindowContext();
        EXPECT_EQ(context->Form(), form.get()) << c.why;
        EXPECT_EQ(context->WindowID(), QStringLiteral("fTest")) << c.why;
        EXPECT_EQ(context->Restored(), c.restored) << c.why;
        EXPECT_EQ(form->isMaximized(), c.maximised) << c.why;
        EXPECT_EQ(form->normalGeometry(), c.normal) << c.why;
        form->kdm()->WindowContext()->SetActive(false); // no save on the way out
    }
}

TEST_F(WindowContextTest, AnEntryOfOneHundredThousandBarsReadsFiveZeros)
{
    useEntry(QByteArray(100000, '|'));
    auto form = makeForm();
    EXPECT_TRUE(form->kdm()->WindowContext()->Restored());
    EXPECT_FALSE(form->isMaximized());
    EXPECT_EQ(form->geometry().topLeft(), QPoint(0, 0));
    form->kdm()->WindowContext()->SetActive(false);
}

TEST_F(WindowContextTest, FreeingTheFormSavesItsWindow)
{
    struct Case
    {
        const char *why;
        std::optional<QByteArray> entry;
        Qt::WindowState state;
        QString expected;
    };
    const Case cases[] = {
        {"a normal window: its bounds and 1", "1|2|3|4|2", Qt::WindowNoState, QStringLiteral("10|20|300|400|1")},
        {"maximised: the stored bounds, state 2", "1|2|3|4|1", Qt::WindowMaximized, QStringLiteral("1|2|3|4|2")},
        {"maximised without an entry", std::nullopt, Qt::WindowMaximized, QStringLiteral("0|0|0|0|2")},
        {"maximised with an empty entry", QByteArray(), Qt::WindowMaximized, QStringLiteral("0|0|0|0|2")},
        {"minimised: nothing written", "1|2|3|4|1", Qt::WindowMinimized, QStringLiteral("1|2|3|4|1")},
        {"minimised without an entry", std::nullopt, Qt::WindowMinimized, QStringLiteral("<aucune>")},
    };
    for (const Case &c : cases) {
        useEntry(c.entry);
        {
            auto form = makeForm();
            form->setWindowState(Qt::WindowNoState);
            form->setGeometry(20, 10, 400, 300);
            form->setWindowState(c.state);
        }
        EXPECT_EQ(storedEntry(), c.expected) << c.why;
    }
}

TEST_F(WindowContextTest, AStandAloneApplicationNeitherReadsNorWrites)
{
    appli.Start();
    ASSERT_TRUE(appli.StandAlone());
    useEntry("10|20|300|400|2");
    const QByteArray before = testsupport::readAll(iniFile());
    {
        auto form = makeForm();
        EXPECT_EQ(form->kdm()->WindowContext()->Form(), nullptr);
        EXPECT_FALSE(form->kdm()->WindowContext()->Restored());
        EXPECT_FALSE(form->isMaximized());
        form->setGeometry(1, 1, 50, 50);
    }
    EXPECT_EQ(testsupport::readAll(iniFile()), before);
}

TEST_F(WindowContextTest, AnInactiveContextIsBoundButNeverSavedAndTheFormOwnsItsManager)
{
    useEntry(std::nullopt);
    const QByteArray before = testsupport::readAll(iniFile());
    {
        TKDForm form;
        form.setObjectName(QStringLiteral("fTest"));
        form.ensurePolished();
        EXPECT_EQ(form.kdm()->Name(), QStringLiteral("kdm"));
        EXPECT_EQ(form.kdm()->Form(), &form);
        EXPECT_EQ(form.kdm()->WindowContext()->Form(), &form);
        EXPECT_FALSE(form.kdm()->WindowContext()->Active());
        EXPECT_EQ(form.kdm()->WindowContext()->WindowID(), QStringLiteral("fTest"));
    }
    EXPECT_EQ(testsupport::readAll(iniFile()), before);
}
