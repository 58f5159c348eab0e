/*
 * Pins down how components own, announce, name and order one another, and when their state flags
 * change. The notification tests build small trees of TProbe, a component that writes what it
 * hears and its own destruction into a string list owned by the test. They usually clear the list
 * once the tree stands, do one thing, and compare the whole list as one string, so missing, extra
 * and misplaced entries all show. The list must outlive the probes that write to it, since their
 * destructors write too, and is therefore declared first.
 */
#include "platform/component/Component.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Writes every notification it hears as "<listener> <op> <component>" and its
// own destruction as "~<name>" (when its own destructor starts, before the
// base one tells anybody); the state flags of the component named in a
// removal are kept too, as they were when it was heard.
class TProbe : public TComponent
{
    DECLARE_CLASS(TProbe, TComponent)
public:
    // A null log gives a silent probe. The name is set after the base constructor has received the
    // owner, so a notice sent from there could not carry it; tests clear the log after building.
    TProbe(TComponent *owner, const QString &name, QStringList *log) : TComponent(owner), m_log(log)
    {
        SetName(name);
    }
    ~TProbe() override
    {
        if (m_log)
            m_log->append(QStringLiteral("~") + Name());
    }
    // Describes the last removal heard and is overwritten by the next one.
    TComponentState removedState;

protected:
    void Notification(TComponent *component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        // Copied at once, because the component may be in the middle of its destruction and cannot
        // be asked later. This happens even for a silent probe.
        if (operation == opRemove)
            removedState = component->ComponentState();
        // Notices about the probe itself are skipped, so the log shows only what it hears about
        // others.
        if (m_log && component != this)
            m_log->append(QStringLiteral("%1 %2 %3")
                              .arg(Name(), operation == opInsert ? "insert" : "remove", component->Name()));
    }

private:
    // Not owned, and may be null.
    QStringList *m_log;
};

std::string joined(const QStringList &log)
{
    return log.join(", ").toStdString();
}

} // namespace

TEST(Component, OwnerDeletesWhatItOwnsLastFirst)
{
    QStringList log;
    auto *owner = new TProbe(nullptr, "Owner", nullptr);
    new TProbe(owner, "A", &log);
    auto *b = new TProbe(owner, "B", &log);
    new TProbe(b, "BChild", &log);
    // BChild belongs to B, so the owner counts two and not three.
    EXPECT_EQ(owner->ComponentCount(), 2);
    log.clear();
    delete owner;
    // B was created last and goes first. Its own destructor writes before the base part deletes
    // BChild, hence ~B before ~BChild. No removal is announced for these unwatched components.
    EXPECT_EQ(joined(log), "~B, ~BChild, ~A");
}

TEST(Component, OwnedDeletedDirectlyLeavesItsOwner)
{
    QStringList log;
    TProbe owner(nullptr, "Owner", &log);
    auto *a = new TProbe(&owner, "A", nullptr);
    auto *b = new TProbe(&owner, "B", nullptr);
    log.clear();
    delete a;
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
    EXPECT_EQ(owner.FindComponent("A"), nullptr);
    // A is silent, so its destruction is missing here, but its name was still readable when the
    // owner heard of the removal.
    EXPECT_EQ(joined(log), "Owner remove A");
    // B moved from index 1 to 0 to close the gap.
    EXPECT_EQ(b->ComponentIndex(), 0);
}

TEST(Component, OwnerAndSiblingsHearOfInsertAndRemove)
{
    QStringList log;
    TProbe owner(nullptr, "Owner", &log);
    TProbe sibling(&owner, "S", &log);
    log.clear();
    TProbe other(nullptr, "X", nullptr);
    owner.InsertComponent(&other);
    owner.RemoveComponent(&other);
    // For both operations the owned sibling hears first and the owner itself last.
    EXPECT_EQ(joined(log), "S insert X, Owner insert X, S remove X, Owner remove X");
    // Removing gives the component back without deleting it.
    EXPECT_EQ(other.Owner(), nullptr);
    owner.RemoveComponent(&sibling); // sibling lives on the stack
}

TEST(Component, InsertTakesTheComponentFromItsPreviousOwner)
{
    TComponent first(nullptr), second(nullptr);
    auto *c = new TComponent(&first);
    second.InsertComponent(c);
    EXPECT_EQ(first.ComponentCount(), 0);
    // Only one owner holds it now, so it is deleted once when both go out of scope.
    EXPECT_EQ(c->Owner(), &second);
}

TEST(Component, FreeNotificationReachesListenersBothWays)
{
    // Different owners: each side is told when the other goes, and neither
    // touches the other afterwards (AddressSanitizer watches).
    for (const bool deleteWatchedFirst : {true, false}) {
        QStringList log;
        auto *watched = new TProbe(nullptr, "W", &log);
        auto *listener = new TProbe(nullptr, "L", &log);
        // One call ties both sides: in the second pass it is the watched component that hears of
        // the listener's end.
        watched->FreeNotification(listener);
        EXPECT_TRUE(watched->ComponentState().testFlag(csFreeNotification));
        if (deleteWatchedFirst) {
            delete watched;
            EXPECT_EQ(joined(log), "~W, L remove W");
            // The watched component was already marked as being destroyed when the notice arrived,
            // so a listener can tell this from a plain removal.
            EXPECT_TRUE(listener->removedState.testFlag(csDestroying));
            delete listener;
        } else {
            delete listener;
            EXPECT_EQ(joined(log), "~L, W remove L");
            delete watched;
        }
    }
}

TEST(Component, RemovedFreeNotificationIsSilent)
{
    QStringList log;
    auto *watched = new TProbe(nullptr, "W", &log);
    // On the stack, so it is still alive when watched is deleted and could have logged a notice.
    TProbe listener(nullptr, "L", &log);
    watched->FreeNotification(&listener);
    watched->RemoveFreeNotification(&listener);
    delete watched;
    EXPECT_EQ(joined(log), "~W");
}

TEST(Component, SiblingsHearOfAWatchedComponentThroughTheirOwner)
{
    QStringList log;
    auto *owner = new TProbe(nullptr, "Owner", nullptr);
    auto *listener = new TProbe(owner, "L", &log);
    auto *watched = new TProbe(owner, "W", &log);
    watched->FreeNotification(listener);
    log.clear();
    delete watched;
    // L could hear twice, as a registered listener and as a sibling told by the owner, but the
    // notice comes once.
    EXPECT_EQ(joined(log), "~W, L remove W");

    // While the owner is destroyed, a watched component is removed with
    // notice before it is deleted; the others are not.
    watched = new TProbe(owner, "W", &log);
    new TProbe(owner, "Plain", &log);
    watched->FreeNotification(listener);
    log.clear();
    delete owner;
    // Plain, the last created, goes first and unannounced. For W the notice comes before ~W, the
    // reverse of the direct delete above. L goes last, so it is still there to hear it.
    EXPECT_EQ(joined(log), "~Plain, L remove W, ~W, ~L");
}

TEST(Component, NamesAreUniquePerOwnerIgnoringCase)
{
    TComponent owner(nullptr);
    auto *a = new TComponent(&owner);
    a->SetName("Taux");
    auto *b = new TComponent(&owner);
    try {
        b->SetName("TAUX");
        FAIL() << "duplicate name accepted";
    } catch (const EComponentError &e) {
        EXPECT_EQ(e.Message(), "Un composant nommé TAUX existe déjà");
    }
    // The refused name changed nothing: b is still unnamed.
    EXPECT_EQ(b->Name(), "");
    a->SetName("TAUX"); // its own name in another case
    EXPECT_EQ(owner.FindComponent("taux"), a);
    b->SetName(""); // any number of unnamed components
    new TComponent(&owner);

    TComponent elsewhere(nullptr);
    elsewhere.SetName("Taux"); // another owner, another name space
    TComponent stray(nullptr);
    stray.SetName("taux");
    // Uniqueness is checked on insertion as well as on renaming: stray got its name freely while
    // it had no owner, but it clashes with TAUX here.
    EXPECT_THROW(owner.InsertComponent(&stray), EComponentError);
    EXPECT_EQ(stray.Owner(), nullptr);
}

TEST(Component, NameMustBeAnIdentifier)
{
    // A valid name starts with a letter or an underscore. Spaces, hyphens and the accented à are
    // refused.
    struct Case { const char *name; bool valid; };
    const Case cases[] = {
        {"Taux1", true}, {"_tmp", true}, {"a", true},
        {"1Taux", false}, {"Taux TVA", false}, {"Tàux", false}, {"a-b", false},
    };
    for (const Case &c : cases) {
        TComponent component(nullptr);
        if (c.valid) {
            EXPECT_NO_THROW(component.SetName(c.name)) << c.name;
        } else {
            try {
                component.SetName(c.name);
                ADD_FAILURE() << c.name;
            } catch (const EComponentError &e) {
                EXPECT_EQ(e.Message(), QStringLiteral("'%1' n'est pas un nom de composant correct").arg(c.name));
            }
        }
    }
}

TEST(Component, ComponentIndexMovesWithinTheOwnerAndClamps)
{
    TComponent owner(nullptr);
    auto *a = new TComponent(&owner);
    auto *b = new TComponent(&owner);
    auto *c = new TComponent(&owner);
    // Past the end means last: the order becomes b, c, a. The -5 below means first and restores a,
    // b, c.
    a->SetComponentIndex(99);
    EXPECT_EQ(owner.Components(2), a);
    a->SetComponentIndex(-5);
    EXPECT_EQ(owner.Components(0), a);
    EXPECT_EQ(owner.Components(1), b);
    EXPECT_EQ(c->ComponentIndex(), 2);
    // Reading by index does not clamp as moving does: with three components only 0 to 2 are
    // accepted.
    EXPECT_THROW(owner.Components(3), EListError);
    EXPECT_THROW(owner.Components(-1), EListError);
}

TEST(Component, StateFlagsFollowLoadingWritingAndDesigning)
{
    TComponent owner(nullptr);
    auto *child = new TComponent(&owner);
    owner.BeginLoading();
    EXPECT_TRUE(owner.ComponentState().testFlag(csLoading));
    owner.Loaded();
    EXPECT_FALSE(owner.ComponentState().testFlag(csLoading));
    owner.SetWriting(true);
    EXPECT_TRUE(owner.ComponentState().testFlag(csWriting));

    owner.SetDesigning(true);
    // Setting the flag on the owner reaches a child that already exists, and one created
    // afterwards takes it over from its owner.
    EXPECT_TRUE(child->ComponentState().testFlag(csDesigning));
    auto *late = new TComponent(&owner);
    EXPECT_TRUE(late->ComponentState().testFlag(csDesigning));
}

TEST(Component, TagAndClassName)
{
    TProbe probe(nullptr, "P", nullptr);
    probe.SetTag(-7);
    EXPECT_EQ(probe.Tag(), -7);
    EXPECT_EQ(probe.ClassName(), "TProbe");
    EXPECT_TRUE(probe.InheritsFrom("tcomponent"));
    EXPECT_TRUE(probe.InheritsFrom(TPersistent::StaticClass()));
    // Inheritance is tested upwards only: a plain TComponent is no TProbe.
    EXPECT_FALSE(TComponent(nullptr).InheritsFrom("TProbe"));
}
