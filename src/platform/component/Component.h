#pragma once
// The platform's component: an object with an owner, a name unique among the
// components of that owner, and free notification.
//
// Ownership: an owner deletes what it owns when it is deleted (last owned
// first). An owned component may also be deleted directly; it then leaves its
// owner's list. Deleting a component tells the components that asked for its
// free notification (Notification with opRemove), in either direction.
//
// C++ destroys derived parts first: when ~TComponent runs, csDestroying is
// set and the owned components are deleted, but overrides of Notification in
// the dying object's own class are no longer reached. A derived destructor
// that must announce the end earlier calls Destroying() first.
#include "Persistent.h"
#include "PropertyPublisher.h"

#include <QFlags>
#include <QList>

#include <functional>

enum TOperation { opInsert, opRemove };

enum TComponentStateFlag {
    csLoading = 0x01,
    csWriting = 0x02,
    csDestroying = 0x04,
    csDesigning = 0x08,
    // Some component asked for this one's free notification.
    csFreeNotification = 0x10,
    // Came from a stream record marked inherited or inline.
    csAncestor = 0x20,
    csInline = 0x40,
};
Q_DECLARE_FLAGS(TComponentState, TComponentStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TComponentState)

class TComponent : public TPersistent
{
    DECLARE_CLASS(TComponent, TPersistent)
public:
    // Name travels in the record's header, not as a property; Tag does.
    static void PublishProperties(TPropertyPublisher<TComponent> &p);

    explicit TComponent(TComponent *owner);
    ~TComponent() override;
    TComponent(const TComponent &) = delete;
    TComponent &operator=(const TComponent &) = delete;

    TComponent *Owner() const { return m_owner; }
    int ComponentCount() const { return int(m_components.size()); }
    // Raise EListError for an index out of range.
    TComponent *Components(int index) const;
    // Position in the owner's list, -1 without owner.
    int ComponentIndex() const;
    void SetComponentIndex(int index);

    const QString &Name() const { return m_name; }
    // Raise EComponentError for a name that is not an identifier or that
    // another component of the same owner already has (case-insensitive).
    virtual void SetName(const QString &newName);
    // Case-insensitive; null for an empty name or none found.
    TComponent *FindComponent(const QString &name) const;

    qintptr Tag() const { return m_tag; }
    void SetTag(qintptr tag) { m_tag = tag; }
    // Where the designer placed a component that is no control: left in the
    // low 16 bits, top in the high ones. Streams hold it as "Left" and "Top".
    qint32 DesignInfo() const { return m_designInfo; }
    void SetDesignInfo(qint32 info) { m_designInfo = info; }
    // A component another one creates and owns as part of itself: the
    // property that gives it is written as nested properties
    // ("Condition.ExprTree"), not as a reference.
    bool IsSubComponent() const { return m_subComponent; }
    void SetSubComponent(bool subComponent) { m_subComponent = subComponent; }

    TComponentState ComponentState() const { return m_state; }

    // Takes the component from its previous owner, if any; the name must be
    // free among this owner's components.
    void InsertComponent(TComponent *component);
    void RemoveComponent(TComponent *component);
    void DestroyComponents();

    // component is told (Notification(this, opRemove)) when this component
    // is deleted, and this one when component is; components of the same
    // owner hear of each other through the owner instead.
    void FreeNotification(TComponent *component);
    void RemoveFreeNotification(TComponent *component);

    // Marks this component and the ones it owns as being destroyed.
    void Destroying();

    // Loading: a stream reader calls BeginLoading before it reads the
    // properties and Loaded once every component of the stream is read.
    void BeginLoading();
    virtual void Loaded();
    // Leaves the loading state without Loaded: a read that failed.
    void CancelLoading();
    void SetWriting(bool writing);
    void SetDesigning(bool designing, bool withOwned = true);
    void SetAncestor(bool ancestor);
    void SetInline(bool isInline);

    // What a stream holds below a component, and where a reader puts it.
    // The writer writes, as children of this component's record, the
    // components GetChildren hands to proc (the base: none; a form or data
    // module hands the components root owns that have no parent, a control
    // its child controls). The reader makes the children of this record
    // owned by GetChildOwner (null: the stream's root) and hands them
    // GetChildParent (the base: this component) through SetParentComponent.
    using TGetChildProc = std::function<void(TComponent *child)>;
    virtual void GetChildren(const TGetChildProc &proc, TComponent *root) const;
    virtual TComponent *GetChildOwner();
    virtual TComponent *GetChildParent();
    virtual void SetParentComponent(TComponent *parent);
    virtual TComponent *GetParentComponent() const { return nullptr; }
    virtual bool HasParent() const { return false; }
    // A record marked with a child position asks its parent for that place.
    virtual void SetChildOrder(TComponent *child, int order);

protected:
    // Told of every component inserted into or removed from this owner, and
    // of the deletion of the components it asked free notification for. The
    // base version passes the news on to every owned component.
    virtual void Notification(TComponent *component, TOperation operation);
    virtual void ValidateRename(TComponent *component, const QString &curName, const QString &newName);

private:
    void setDesignHalf(bool top, qint64 value);
    void removeFromOwner();
    void notifyFreeListeners();

    TComponent *m_owner = nullptr;
    QList<TComponent *> m_components;
    QList<TComponent *> m_freeNotifies; // not owned; registered both ways
    QString m_name;
    qintptr m_tag = 0;
    qint32 m_designInfo = 0;
    bool m_subComponent = false;
    TComponentState m_state;
};
