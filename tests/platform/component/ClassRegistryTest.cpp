/*
 * Registers, finds, removes and creates classes by name. The fixture classes form two chains under
 * TComponent plus one class straight under TPersistent, and a nested namespace repeats the name
 * TRegLeaf to provoke a clash. The registry outlives a single test, so the tests unregister the
 * leaf classes they added and do not disturb one another, whatever order they run in.
 */
#include "platform/component/ClassRegistry.h"
#include "platform/component/Component.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

class TRegBase : public TComponent
{
    DECLARE_CLASS(TRegBase, TComponent)
public:
    using TComponent::TComponent;
    // Pure virtual, so TRegBase can be registered but not instantiated; CreateByName relies on
    // that.
    virtual QString kind() const = 0;
};

class TRegLeaf : public TRegBase
{
    DECLARE_CLASS(TRegLeaf, TRegBase)
public:
    using TRegBase::TRegBase;
    QString kind() const override { return "leaf"; }
};

class TRegFont : public TPersistent
{
    DECLARE_CLASS(TRegFont, TPersistent)
};

namespace other {
class TRegLeaf : public TComponent
{
    DECLARE_CLASS(TRegLeaf, TComponent)
public:
    using TComponent::TComponent;
};
// Its parent's name clashes, not its own.
class TRegChild : public TRegLeaf
{
    DECLARE_CLASS(TRegChild, TRegLeaf)
public:
    using TRegLeaf::TRegLeaf;
};
} // namespace other

} // namespace

TEST(ClassRegistry, RegisteringAClassRegistersItsAncestors)
{
    // Holds only while no earlier test leaves TRegLeaf registered.
    EXPECT_EQ(GetClass("TRegLeaf"), nullptr);
    RegisterClass<TRegLeaf>();
    EXPECT_EQ(FindClass("treglEAF"), TRegLeaf::StaticClass());
    // Nobody registered TRegBase by hand: it came in as the parent of TRegLeaf.
    EXPECT_EQ(GetClass("TRegBase"), TRegBase::StaticClass());
    EXPECT_EQ(GetClass("TComponent"), TComponent::StaticClass());
    EXPECT_TRUE(FindClass("TRegLeaf")->InheritsFrom("TREGBASE"));
    EXPECT_FALSE(FindClass("TRegBase")->InheritsFrom("TRegLeaf"));
    RegisterClass<TRegLeaf>(); // again: harmless

    EXPECT_THROW(RegisterClass<other::TRegLeaf>(), EFilerError);
    // TRegChild is a free name, but its parent is the other TRegLeaf, whose name is taken.
    EXPECT_THROW(RegisterClass<other::TRegChild>(), EFilerError);
    EXPECT_EQ(GetClass("TRegChild"), nullptr); // a clash registers nothing
    UnRegisterClass(TRegLeaf::StaticClass());
    EXPECT_EQ(GetClass("TRegLeaf"), nullptr);
    // With the first TRegLeaf gone the name is free for a different class.
    RegisterClass<other::TRegLeaf>();
    EXPECT_EQ(GetClass("TRegLeaf"), other::TRegLeaf::StaticClass());
    UnRegisterClass(other::TRegLeaf::StaticClass());
}

TEST(ClassRegistry, UnknownClassIsNotFound)
{
    EXPECT_EQ(GetClass("TNoSuchThing"), nullptr);
    try {
        FindClass("TNoSuchThing");
        FAIL();
    } catch (const EClassNotFound &e) {
        EXPECT_EQ(e.Message(), "Classe TNoSuchThing non trouvée");
        EXPECT_TRUE(e.InheritsFrom("EFilerError"));
    }
}

TEST(ClassRegistry, CreateByName)
{
    RegisterClasses({TRegLeaf::StaticClass(), TRegFont::StaticClass()});
    TComponent owner(nullptr);
    TComponent *created = CreateComponentByName("TREGLEAF", &owner);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Owner(), &owner);
    EXPECT_EQ(created->ClassName(), "TRegLeaf");
    EXPECT_EQ(dynamic_cast<TRegLeaf *>(created)->kind(), "leaf");

    EXPECT_FALSE(TRegBase::StaticClass()->canCreate()); // abstract
    EXPECT_THROW(TRegBase::StaticClass()->Create(&owner), EInvalidOperation);
    // TRegFont is registered and can be created, but it descends from TPersistent and not from
    // TComponent.
    EXPECT_THROW(CreateComponentByName("TRegFont", &owner), EInvalidCast);
    std::unique_ptr<TObject> font(FindClass("TRegFont")->Create());
    EXPECT_EQ(font->ClassName(), "TRegFont");
    // Just the TRegLeaf: the two failed creations added nothing to the owner.
    EXPECT_EQ(owner.ComponentCount(), 1);
    UnRegisterClass(TRegLeaf::StaticClass());
    UnRegisterClass(TRegFont::StaticClass());
}
