#include "kordan/forms/kdFormClassRegistry.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TRegistryFrameworkProbe : public TKDForm
{
    Q_OBJECT
public:
    TRegistryFrameworkProbe(QWidget *owner, const Variant &params, TKDInteropDestinationSwapper swapper)
        : TKDForm(owner, params, swapper)
    {
    }
};

class TRegistryPlainProbe : public TForm
{
    Q_OBJECT
public:
    explicit TRegistryPlainProbe(QWidget *owner) : TForm(owner) {}
};

// Another class that takes a registered name.
class TRegistryNameThief : public TForm
{
    Q_OBJECT
public:
    explicit TRegistryNameThief(QWidget *owner) : TForm(owner) {}
};

class FormClassRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kdRegisterFormClass<TRegistryFrameworkProbe>();
        kdRegisterFormClass<TRegistryPlainProbe>();
    }
    void TearDown() override
    {
        kdUnregisterFormClass(QStringLiteral("TRegistryFrameworkProbe"));
        kdUnregisterFormClass(QStringLiteral("TRegistryPlainProbe"));
    }
};

TEST_F(FormClassRegistryTest, FindsByNameWithoutCaseAndMakesWithParameters)
{
    const TKDFormClass *framework = kdFindFormClass(QStringLiteral("tregistryframeworkprobe"));
    ASSERT_NE(framework, nullptr);
    std::unique_ptr<TForm> form(
        framework->create(nullptr, Variant(QStringLiteral("a;b")), TKDInteropDestinationSwapper::Primary));
    auto *made = qobject_cast<TRegistryFrameworkProbe *>(form.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Params().toString(), QStringLiteral("a;b"));
    EXPECT_EQ(made->Swapper(), TKDInteropDestinationSwapper::Primary);
    EXPECT_TRUE(framework->isClassOf(made));

    const TKDFormClass *plain = kdFindFormClass(QStringLiteral("TRegistryPlainProbe"));
    ASSERT_NE(plain, nullptr);
    std::unique_ptr<TForm> other(plain->create(nullptr, Variant(), TKDInteropDestinationSwapper::Current));
    EXPECT_NE(qobject_cast<TRegistryPlainProbe *>(other.get()), nullptr);
    // Exactly the class: a framework form is not of the plain class.
    EXPECT_FALSE(plain->isClassOf(made));
}

TEST_F(FormClassRegistryTest, UnknownNamesAndNameClashes)
{
    EXPECT_EQ(kdFindFormClass(QStringLiteral("TInconnue")), nullptr);
    EXPECT_EQ(kdFindFormClass(QString()), nullptr);
    // The same class again is harmless.
    kdRegisterFormClass<TRegistryPlainProbe>();
    TKDFormClass thief;
    thief.meta = &TRegistryNameThief::staticMetaObject;
    thief.name = QStringLiteral("TREGISTRYPLAINPROBE");
    thief.create = [](QWidget *owner, const Variant &, TKDInteropDestinationSwapper) {
        return new TRegistryNameThief(owner);
    };
    try {
        kdRegisterFormClass(thief);
        ADD_FAILURE() << "accepted";
    } catch (const EFilerError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Une classe nommée TREGISTRYPLAINPROBE existe déjà"));
    }
    EXPECT_EQ(kdFindFormClass(QStringLiteral("TRegistryPlainProbe"))->meta, &TRegistryPlainProbe::staticMetaObject);
}

} // namespace

#include "kdFormClassRegistryTest.moc"
