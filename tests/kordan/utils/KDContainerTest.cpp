#include "kordan/app/EKDAppli.h"
#include "kordan/utils/KDContainer.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// A container whose add and remove events are written as "+name" and "-name".
struct Watched
{
    explicit Watched(TComponent *owner = nullptr) : container(new TKDContainer(owner))
    {
        container->SetName("C");
        container->OnAddElement = [this](TKDElement *e) { log << "+" + e->Name(); };
        container->OnRemoveElement = [this](TKDElement *e) { log << "-" + e->Name(); };
    }
    std::string events() const { return log.join(" ").toStdString(); }

    TKDContainer *container;
    QStringList log;
};

TKDElement *element(const QString &name, TComponent *owner = nullptr)
{
    auto *e = new TKDElement(owner);
    e->SetName(name);
    return e;
}

QString names(const TKDContainer *c)
{
    QStringList list;
    for (int i = 0; i < c->GetCount(); ++i)
        list << c->GetItem(i)->Name();
    return list.join(",");
}

} // namespace

TEST(KDContainer, ElementsKeepJoiningOrderAndTheListComesAndGoes)
{
    Watched w;
    std::unique_ptr<TKDElement> a(element("A")), b(element("B"));
    EXPECT_EQ(w.container->GetCount(), 0);
    a->SetContainer(w.container);
    b->SetContainer(w.container);
    EXPECT_EQ(names(w.container), "A,B");
    a->SetContainer(w.container); // again: to the end, both events
    EXPECT_EQ(names(w.container), "B,A");
    a->SetContainer(nullptr);
    b->SetContainer(nullptr);
    EXPECT_EQ(w.container->GetCount(), 0);
    EXPECT_THROW(w.container->GetItem(0), EKDWarning);
    b->SetContainer(w.container);
    EXPECT_EQ(names(w.container), "B");
    EXPECT_EQ(w.events(), "+A +B -A +A -A -B +B");
    EXPECT_EQ(b->Container(), w.container);
    EXPECT_EQ(a->Container(), nullptr);
    delete w.container;
}

TEST(KDContainer, JoiningAnotherContainerLeavesTheFirst)
{
    Watched first, second;
    std::unique_ptr<TKDElement> a(element("A"));
    a->SetContainer(first.container);
    a->SetContainer(second.container);
    EXPECT_EQ(first.container->GetCount(), 0);
    EXPECT_EQ(first.events(), "+A -A");
    EXPECT_EQ(second.events(), "+A");
    a.reset(); // a deleted element leaves
    EXPECT_EQ(second.events(), "+A -A");
    EXPECT_EQ(second.container->GetCount(), 0);
    delete first.container;
    delete second.container;
}

TEST(KDContainer, DestroyingAContainerReleasesItsElementsFirstOneFirst)
{
    Watched outer;
    Watched inner;
    inner.container->SetContainer(outer.container);
    std::unique_ptr<TKDElement> a(element("A")), b(element("B"));
    a->SetContainer(inner.container);
    b->SetContainer(inner.container);
    delete inner.container;
    EXPECT_EQ(inner.events(), "+A +B -A -B");
    EXPECT_EQ(outer.events(), "+C -C");
    EXPECT_EQ(a->Container(), nullptr);
    EXPECT_EQ(b->Container(), nullptr);
    delete outer.container;
}

TEST(KDContainer, OwnerDeletesContainerAndElementsInEitherOrder)
{
    // The owner deletes the last created first: elements before their
    // container in one case, after it in the other.
    for (const bool containerFirst : {true, false}) {
        auto *owner = new TComponent(nullptr);
        TKDContainer *container = nullptr;
        if (containerFirst)
            container = new TKDContainer(owner);
        TKDElement *a = element("A", owner);
        TKDElement *b = element("B", owner);
        if (!containerFirst)
            container = new TKDContainer(owner);
        a->SetContainer(container);
        b->SetContainer(container);
        int removed = 0;
        container->OnRemoveElement = [&removed](TKDElement *) { ++removed; };
        delete owner;
        EXPECT_EQ(removed, 2) << containerFirst;
    }
}

TEST(KDContainer, ExchangeChecksBothIndexesFirstOneFirst)
{
    Watched w;
    std::unique_ptr<TKDElement> a(element("A")), b(element("B")), c(element("C2"));
    for (TKDElement *e : {a.get(), b.get(), c.get()})
        e->SetContainer(w.container);
    w.container->Exchange(0, 2);
    EXPECT_EQ(names(w.container), "C2,B,A");

    struct Case { int index1, index2, reported; };
    const Case cases[] = {{0, 5, 5}, {-1, 5, -1}, {3, 0, 3}, {2, -2, -2}};
    for (const Case &c : cases) {
        try {
            w.container->Exchange(c.index1, c.index2);
            ADD_FAILURE() << c.index1 << " " << c.index2;
        } catch (const EKDAppli &e) {
            EXPECT_STREQ(e.ClassName(), "EKDAppli");
            EXPECT_EQ(e.Message(), QStringLiteral("Index de liste hors limites (%1)").arg(c.reported));
            EXPECT_FALSE(e.AlreadyLogged()); // the plain constructor: not logged
            EXPECT_EQ(e.Number(), 0);
        }
    }
    EXPECT_EQ(names(w.container), "C2,B,A");
    EXPECT_THROW(w.container->GetItem(3), EListError);
    delete w.container;
}

TEST(KDContainer, GetItemWithoutElementsIsAWarning)
{
    TKDContainer container(nullptr);
    try {
        container.GetItem(0);
        FAIL();
    } catch (const EKDWarning &e) {
        EXPECT_EQ(e.Message(), "Ce container ne contient aucun élément");
    }
    EXPECT_THROW(container.Exchange(0, 0), EKDAppli);
}
