#pragma once
// The report's design-time data interface: which iterations and fields the
// application offers and what they are, read from an interface file (an INI
// file) or asked of the application through events; also the choice of an
// iteration or a field by the user.
#include "reportg/model/core/IRGInterfaceLookup.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "platform/component/Component.h"
#include "reportg/model/base/RGValueKinds.h"

#include <functional>
#include <memory>

class TRGFormReader;
class TRGIniReader;
class TRGIteration;
class TWinControl;

// (var Result; const Iteration; var Field)
using TRGIDAFieldEvent =
    std::function<void(bool &Result, const TRGInterfaceIteration &Iteration, TRGInterfaceField &Field)>;
// (var Result; var Iteration)
using TRGIDAIterationEvent = std::function<void(bool &Result, TRGInterfaceIteration &Iteration)>;

class TRGInterfaceDesigning : public TComponent, public IRGInterfaceLookup
{
    DECLARE_CLASS(TRGInterfaceDesigning, TComponent)
public:
    static void PublishProperties(TPropertyPublisher<TRGInterfaceDesigning> &p);

    explicit TRGInterfaceDesigning(TComponent *AOwner);
    ~TRGInterfaceDesigning() override;

    const QString &InterfaceFileName() const { return m_interfaceFileName; }
    // While loading, stored as given. Otherwise an empty name is stored, a
    // missing file raises ERGReportError "Nom de fichier incorrect - %s" and
    // keeps the previous name, an existing file's name is stored.
    void SetInterfaceFileName(const QString &value);
    TRGInterfaceKind IterateFieldKind() const { return m_iterateFieldKind; }
    void SetIterateFieldKind(TRGInterfaceKind value) { m_iterateFieldKind = value; }
    TRGInterfaceKind IterationKind() const { return m_iterationKind; }
    void SetIterationKind(TRGInterfaceKind value) { m_iterationKind = value; }
    TRGInterfaceKind SortFieldKind() const { return m_sortFieldKind; }
    void SetSortFieldKind(TRGInterfaceKind value) { m_sortFieldKind = value; }
    TRGInterfaceKind UniqueFieldKind() const { return m_uniqueFieldKind; }
    void SetUniqueFieldKind(TRGInterfaceKind value) { m_uniqueFieldKind = value; }

    // Where a field of that kind is looked up: unique, detail and array
    // fields by UniqueFieldKind (Kind becomes unique), iterate fields by
    // IterateFieldKind, sort fields by SortFieldKind, any other by the file.
    TRGInterfaceKind GetKindOfField(TRGFieldKind &Kind) const;

    // The user picks a field of the kind Field.FieldKind, in Iteration or
    // among the iterations of Form or of IterationControl's form (one of
    // the two at most); false when cancelled, with Field.Name cleared.
    bool ChooseField(TWinControl *Form, TRGIteration *IterationControl, TRGInterfaceField &Field,
                     TRGInterfaceIteration &Iteration);
    bool ChooseFieldInIteration(TRGInterfaceIteration &Iteration, TRGInterfaceField &Field);
    bool ChooseAnyField(TRGInterfaceField &Field);
    // The user picks a child iteration of Iteration (top level for an empty
    // IterationName); false clears Iteration.IterationName.
    bool ChooseIteration(TRGInterfaceIteration &Iteration);

    // Whether the application describes an iteration of that application
    // name.
    virtual bool HasIteration(const QString &applicationName) const;
    bool FindFieldInIteration(TRGInterfaceIteration &Iteration, TRGInterfaceField &Field, bool Homonym) override;
    bool FindField(TRGInterfaceField &Field, bool Homonym);
    bool FindIteration(TRGInterfaceIteration &Iteration) override;

    // The readers (the file reader is created when first needed and opened
    // on InterfaceFileName).
    TRGFormReader *FormReader() const { return m_formReader; }
    TRGIniReader *IniReader();

    TRGIDAFieldEvent OnChooseField;
    TRGIDAIterationEvent OnChooseIteration;
    TRGIDAFieldEvent OnFindField;
    TRGIDAFieldEvent OnFindHomonymField;
    TRGIDAIterationEvent OnFindIteration;

private:
    QString m_interfaceFileName;
    TRGInterfaceKind m_iterateFieldKind = rgikFile;
    TRGInterfaceKind m_iterationKind = rgikFile;
    TRGInterfaceKind m_sortFieldKind = rgikFile;
    TRGInterfaceKind m_uniqueFieldKind = rgikFile;
    TRGFormReader *m_formReader = nullptr; // owned as a component
    TRGIniReader *m_iniReader = nullptr;   // owned as a component
};
