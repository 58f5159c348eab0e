#pragma once
// The report's design-time data interface: where the application's
// iterations and fields are described (an interface file or the
// application's events). Declared here with its published properties and
// events; the look-ups answer "nothing found" until the interface file and
// the events are read.
#include "RGValueKinds.h"
#include "TRGInterfaceField.h"
#include "platform/component/Component.h"

class TRGInterfaceDesigning : public TComponent
{
    DECLARE_CLASS(TRGInterfaceDesigning, TComponent)
public:
    static void PublishProperties(TPropertyPublisher<TRGInterfaceDesigning> &p);

    using TComponent::TComponent;

    const QString &InterfaceFileName() const { return m_interfaceFileName; }
    void SetInterfaceFileName(const QString &value) { m_interfaceFileName = value; }
    TRGInterfaceKind IterateFieldKind() const { return m_iterateFieldKind; }
    void SetIterateFieldKind(TRGInterfaceKind value) { m_iterateFieldKind = value; }
    TRGInterfaceKind IterationKind() const { return m_iterationKind; }
    void SetIterationKind(TRGInterfaceKind value) { m_iterationKind = value; }
    TRGInterfaceKind SortFieldKind() const { return m_sortFieldKind; }
    void SetSortFieldKind(TRGInterfaceKind value) { m_sortFieldKind = value; }
    TRGInterfaceKind UniqueFieldKind() const { return m_uniqueFieldKind; }
    void SetUniqueFieldKind(TRGInterfaceKind value) { m_uniqueFieldKind = value; }

    // Whether the application describes an iteration of that application
    // name; the base knows none.
    virtual bool HasIteration(const QString &applicationName) const;
    // The application field described by Field (kind, Name, IterationPath) in
    // the iteration Iteration describes; true fills both records with the
    // application's description. Homonym: a field of the same name in
    // another iteration may answer. The base knows none.
    virtual bool FindFieldInIteration(TRGInterfaceIteration &Iteration, TRGInterfaceField &Field, bool Homonym);
    // The application iteration named by Iteration.ApplicationName (within
    // the iteration IterationAlias and IterationName name, when given); true
    // fills the record. The base knows none.
    virtual bool FindIteration(TRGInterfaceIteration &Iteration);

private:
    QString m_interfaceFileName;
    TRGInterfaceKind m_iterateFieldKind = rgikFile;
    TRGInterfaceKind m_iterationKind = rgikFile;
    TRGInterfaceKind m_sortFieldKind = rgikFile;
    TRGInterfaceKind m_uniqueFieldKind = rgikFile;
};
