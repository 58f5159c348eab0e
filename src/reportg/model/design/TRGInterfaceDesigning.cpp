/*
 * Answers which iterations and fields a report can use, taking each answer either from the INI
 * interface file or from the application's event handlers; the source is set separately for
 * iterations and for the unique, iterate and sort fields. Look-ups in the file share one
 * TRGIniReader: IniReader() opens it, the look-up sets a filter and walks it, and it is reset at
 * the end. The Choose methods run a selection dialog that pulls its rows through callbacks, while
 * the Find methods search by name without a dialog. Results come back through the reference
 * parameters, and a failure clears the name there as well as returning false.
 */
#include "TRGInterfaceDesigning.h"

#include "TRGFormReader.h"
#include "TRGIniReader.h"
#include "TRGSelectIterationAndFieldPresenter.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/core/RGGeometry.h"
#include "reportg/model/core/TRGIteration.h"

#include "platform/rtl/CaseInsensitivePath.h"

#include <QFileInfo>

namespace {

// The file as it is on disk, its name taken without regard to case; empty
// when there is none.
QString designingExistingFile(const QString &name)
{
    if (name.isEmpty())
        return QString();
    // The name as given is tried first, so the case-insensitive search runs only when that exact
    // spelling is not a file.
    if (QFileInfo(name).isFile())
        return name;
    const QString resolved = CaseInsensitivePath::resolve(name);
    return !resolved.isEmpty() && QFileInfo(resolved).isFile() ? resolved : QString();
}

// Leaves the file reader reset whatever way a look-up ends.
class DesigningReaderReset
{
public:
    explicit DesigningReaderReset(TRGReaderDesigning *reader) : m_reader(reader) {}
    ~DesigningReaderReset()
    {
        // The reset puts the parent back to rgNotInitialisedParent, which is what makes the next
        // IniReader() call set the file name again.
        if (m_reader)
            m_reader->Reset();
    }
    DesigningReaderReset(const DesigningReaderReset &) = delete;
    DesigningReaderReset &operator=(const DesigningReaderReset &) = delete;

private:
    TRGReaderDesigning *m_reader;
};

std::uint8_t designingFileFilter(TRGFieldKind kind)
{
    // Detail and array kinds would give 0 here, so callers pass the kind after GetKindOfField has
    // turned it into rgfkUnique.
    return kind == rgfkUnique ? rgrfUniqueFields : kind == rgfkSortField ? rgrfSortFields : 0;
}

} // namespace

void TRGInterfaceDesigning::PublishProperties(TPropertyPublisher<TRGInterfaceDesigning> &p)
{
    const QStringList kinds{"rgikFile", "rgikEvent"};
    p.string("InterfaceFileName", &TRGInterfaceDesigning::InterfaceFileName,
             &TRGInterfaceDesigning::SetInterfaceFileName);
    p.enumeration("IterateFieldKind", &TRGInterfaceDesigning::IterateFieldKind,
                  &TRGInterfaceDesigning::SetIterateFieldKind, kinds)
        .byDefault(rgikFile);
    p.enumeration("IterationKind", &TRGInterfaceDesigning::IterationKind, &TRGInterfaceDesigning::SetIterationKind,
                  kinds)
        .byDefault(rgikFile);
    p.enumeration("SortFieldKind", &TRGInterfaceDesigning::SortFieldKind, &TRGInterfaceDesigning::SetSortFieldKind,
                  kinds)
        .byDefault(rgikFile);
    p.enumeration("UniqueFieldKind", &TRGInterfaceDesigning::UniqueFieldKind,
                  &TRGInterfaceDesigning::SetUniqueFieldKind, kinds)
        .byDefault(rgikFile);
    p.event("OnChooseField");
    p.event("OnChooseIteration");
    p.event("OnFindField");
    p.event("OnFindHomonymField");
    p.event("OnFindIteration");
}

TRGInterfaceDesigning::TRGInterfaceDesigning(TComponent *AOwner)
    : TComponent(AOwner), m_formReader(new TRGFormReader(this))
{
}

TRGInterfaceDesigning::~TRGInterfaceDesigning() = default;

void TRGInterfaceDesigning::SetInterfaceFileName(const QString &value)
{
    // The owner's flag counts too. A name met while loading is stored without looking at the disk,
    // so a report can be loaded where its interface file is absent.
    const bool loading =
        ComponentState().testFlag(csLoading) || (Owner() && Owner()->ComponentState().testFlag(csLoading));
    if (loading || value.isEmpty()) {
        m_interfaceFileName = value;
        return;
    }
    // This comes before the disk check, so setting the current name again does not raise even if
    // the file has gone since.
    if (value == m_interfaceFileName)
        return;
    if (designingExistingFile(value).isEmpty())
        throw ERGReportError(QStringLiteral("Nom de fichier incorrect - %1").arg(value));
    // The name is kept as typed, not as resolved on disk; IniReader() resolves it again at each
    // call.
    m_interfaceFileName = value;
}

TRGIniReader *TRGInterfaceDesigning::IniReader()
{
    if (!m_iniReader)
        m_iniReader = new TRGIniReader(this);
    // With no file found, the stored name itself goes to the reader, so SetFileName meets the
    // missing file.
    QString path = designingExistingFile(m_interfaceFileName);
    if (path.isEmpty())
        path = m_interfaceFileName;
    // A reader that was reset has the right file name but no parent. Testing both conditions makes
    // a look-up after a reset start again from the top-level iterations.
    if (m_iniReader->GetFileName() != path || m_iniReader->ParentIteration() == rgNotInitialisedParent)
        m_iniReader->SetFileName(path);
    return m_iniReader;
}

TRGInterfaceKind TRGInterfaceDesigning::GetKindOfField(TRGFieldKind &Kind) const
{
    switch (Kind) {
    case rgfkUnique:
    case rgfkDetail:
    case rgfkArray:
        // The three kinds live together in the "UniqueFields" iteration, so after this call the
        // callers test for rgfkUnique alone.
        Kind = rgfkUnique;
        return m_uniqueFieldKind;
    case rgfkIterate:
        return m_iterateFieldKind;
    case rgfkSortField:
        return m_sortFieldKind;
    default:
        return rgikFile;
    }
}

// Works in up to three stages: the application may pick the iteration, the dialog picks the
// iteration, the field or both, and OnChooseField picks the field when its source is the
// application. A stage runs only if the one before succeeded. Field and Iteration are both input
// and output.
bool TRGInterfaceDesigning::ChooseField(TWinControl *Form, TRGIteration *IterationControl, TRGInterfaceField &Field,
                                        TRGInterfaceIteration &Iteration)
{
    if (Form && IterationControl)
        throw Exception(QStringLiteral("TRGInterfaceDesigning.ChooseField error 1"));
    // GetKindOfField rewrites its argument, so it gets a copy and Field.FieldKind keeps the
    // caller's kind.
    TRGFieldKind kind = Field.FieldKind;
    const TRGInterfaceKind source = GetKindOfField(kind);
    // True when the iteration is not open to choice in the dialog, which then lists just the one
    // passed in.
    bool fixedIteration = kind == rgfkUnique || kind == rgfkSortField;
    bool result = true;
    // Without a form, the parent iterations come from the application, so it picks one first. A
    // refusal leaves result false and skips both the dialog and the field event.
    if (kind == rgfkIterate && !Form && !IterationControl && m_iterationKind == rgikEvent) {
        result = ChooseIteration(Iteration);
        fixedIteration = true;
    }

    // When the application supplies the field and the iteration is settled, the dialog has nothing
    // to offer. A unique field with UniqueFieldKind at rgikEvent, for instance, goes straight to
    // OnChooseField.
    if (result && !(source == rgikEvent && fixedIteration)) {
        // With the application as source the dialog stops at the iteration, because the field is
        // asked for by the event further down.
        const TRGSelectionMode mode = source == rgikEvent ? rgsmIterations
                                      : kind == rgfkUnique ? rgsmUniqueFields
                                                           : rgsmIterationsAndFields;
        TRGIniReader *fileReader = IniReader();
        // Declared before the dialog, so it is destroyed after it: the reader stays usable by the
        // callbacks for the dialog's whole life.
        DesigningReaderReset resetAfter(fileReader);
        fileReader->SetFilter(designingFileFilter(kind));
        TRGSelectIterationAndFieldPresenter dialog(mode);
        TRGInterfaceIteration root = Iteration;
        if (fixedIteration) {
            dialog.SetDescend(false);
            // Delivers a single row: the first call gives the captured copy of Iteration, the
            // second answers false and ends the listing. The flag lives in the callback, hence
            // mutable.
            dialog.OnReadIteration = [given = false, Iteration](bool &Result, const TRGInterfaceIteration &,
                                                                TRGInterfaceIteration &Child) mutable {
                Result = !given;
                given = true;
                if (Result)
                    Child = Iteration;
            };
        } else if (Form || IterationControl) {
            if (Form) {
                m_formReader->SetForm(Form);
                // The cast gives null when the form has no component of that name or when it is
                // not a TRGIteration.
                m_formReader->SetIteration(dynamic_cast<TRGIteration *>(Form->FindComponent(Iteration.IterationId)));
            } else {
                m_formReader->SetForm(rgGetOwnerForm(IterationControl));
                m_formReader->SetIteration(IterationControl);
            }
            // The form's iterations are listed from its body down.
            root.IterationId.clear();
            dialog.OnReadIteration = [this](bool &Result, const TRGInterfaceIteration &Parent,
                                            TRGInterfaceIteration &Child) {
                m_formReader->ReadChildIteration(Result, Parent, Child);
            };
        } else if (kind == rgfkIterate) {
            dialog.SetDescend(false);
            dialog.OnReadIteration = [fileReader](bool &Result, const TRGInterfaceIteration &Parent,
                                                  TRGInterfaceIteration &Child) {
                fileReader->ReadChildIteration(Result, Parent, Child);
            };
        } else {
            // Reached without a form or control by a kind other than iterate, unique or sort, for
            // which there is no iteration list to show.
            throw Exception(QStringLiteral("TRGInterfaceDesigning.ChooseField error 3"));
        }
        // In rgsmIterations mode no field reader is installed and the chosen field is not read
        // back either.
        if (mode != rgsmIterations)
            dialog.OnReadField = [fileReader](bool &Result, const TRGInterfaceIteration &Of, bool Next,
                                              TRGInterfaceField &Chosen) {
                fileReader->ReadFieldFor(Result, Of, Next, Chosen);
            };
        result = dialog.Execute(root);
        // Iteration and Field are overwritten only on acceptance, so a cancelled dialog leaves the
        // caller's values apart from the cleared field name.
        if (result) {
            Iteration = dialog.ChosenIteration();
            if (mode != rgsmIterations)
                Field = dialog.ChosenField();
        }
    }

    if (result && source == rgikEvent) {
        // A missing handler is an error here, whereas FindFieldInIteration treats it as a field
        // not found.
        if (!OnChooseField)
            throw Exception(QStringLiteral("TRGInterfaceDesigning.ChooseField event error"));
        // Set back to false so that the handler has to accept explicitly; the dialog's success
        // does not carry over.
        result = false;
        OnChooseField(result, Iteration, Field);
    }
    if (!result)
        Field.Name.clear();
    return result;
}

bool TRGInterfaceDesigning::ChooseFieldInIteration(TRGInterfaceIteration &Iteration, TRGInterfaceField &Field)
{
    return ChooseField(nullptr, nullptr, Field, Iteration);
}

bool TRGInterfaceDesigning::ChooseAnyField(TRGInterfaceField &Field)
{
    // The caller wants the field alone, so the iteration filled in by the choice is dropped.
    TRGInterfaceIteration none;
    return ChooseField(nullptr, nullptr, Field, none);
}

bool TRGInterfaceDesigning::ChooseIteration(TRGInterfaceIteration &Iteration)
{
    // Stays false when iterations come from the application and OnChooseIteration has no handler.
    bool result = false;
    if (m_iterationKind == rgikFile) {
        TRGIniReader *fileReader = IniReader();
        DesigningReaderReset resetAfter(fileReader);
        // No flag is set, so the extra "UniqueFields" iteration is not offered as a choice.
        fileReader->SetFilter(0);
        TRGSelectIterationAndFieldPresenter dialog(rgsmIterations);
        dialog.SetDescend(false);
        dialog.OnReadIteration = [fileReader](bool &Result, const TRGInterfaceIteration &Parent,
                                              TRGInterfaceIteration &Child) {
            fileReader->ReadChildIteration(Result, Parent, Child);
        };
        result = dialog.Execute(Iteration);
        if (result)
            Iteration = dialog.ChosenIteration();
    } else if (OnChooseIteration) {
        OnChooseIteration(result, Iteration);
    }
    // Also covers the event branch, which has no DesigningReaderReset. After the file branch it is
    // a harmless repeat, and the reader may not exist yet.
    if (m_iniReader)
        m_iniReader->Reset();
    if (!result)
        Iteration.IterationName.clear();
    return result;
}

bool TRGInterfaceDesigning::HasIteration(const QString &applicationName) const
{
    TRGInterfaceIteration iteration;
    iteration.ApplicationName = applicationName;
    // The search may create the reader and moves its cursors, hence the cast; what it writes goes
    // to the local iteration.
    return const_cast<TRGInterfaceDesigning *>(this)->FindIteration(iteration);
}

bool TRGInterfaceDesigning::FindFieldInIteration(TRGInterfaceIteration &Iteration, TRGInterfaceField &Field,
                                                 bool Homonym)
{
    TRGFieldKind kind = Field.FieldKind;
    const TRGInterfaceKind source = GetKindOfField(kind);
    bool result = false;
    // An iterate field has no meaning without its iteration, so neither the application nor the
    // file is asked.
    if (kind == rgfkIterate && Iteration.IterationName.isEmpty()) {
        result = false;
    } else if (source == rgikEvent) {
        // A homonym search falls back on OnFindField when OnFindHomonymField has no handler.
        if (Homonym && OnFindHomonymField)
            OnFindHomonymField(result, Iteration, Field);
        else if (OnFindField)
            OnFindField(result, Iteration, Field);
    } else if (!m_interfaceFileName.isEmpty()) {
        TRGIniReader *fileReader = IniReader();
        DesigningReaderReset resetAfter(fileReader);
        fileReader->SetFilter(designingFileFilter(kind));
        // Listing the iterations whatever their parent lets a nested one be found by its name
        // alone.
        fileReader->SelectParentIteration(rgEveryIterationParent);
        // An array field, for example, has become rgfkUnique: the filter is 2 (rgrfUniqueFields),
        // which adds the "UniqueFields" iteration, and the search goes there whatever Iteration
        // says. The filter must therefore be set before this selection.
        const QString iterationName = kind == rgfkUnique ? rgUniqueFieldsIteration : Iteration.IterationName;
        if (fileReader->SelectIterationByName(iterationName) && fileReader->FindField(Field.Name)) {
            fileReader->GetField(Field);
            result = true;
        }
    }
    if (!result)
        Field.Name.clear();
    return result;
}

bool TRGInterfaceDesigning::FindField(TRGInterfaceField &Field, bool Homonym)
{
    TRGInterfaceIteration none;
    return FindFieldInIteration(none, Field, Homonym);
}

bool TRGInterfaceDesigning::FindIteration(TRGInterfaceIteration &Iteration)
{
    bool result = false;
    if (m_iterationKind == rgikFile) {
        if (!m_interfaceFileName.isEmpty()) {
            TRGIniReader *fileReader = IniReader();
            DesigningReaderReset resetAfter(fileReader);
            // Every iteration of the file, whatever look-up came before.
            fileReader->SetFilter(0);
            fileReader->SelectParentIteration(rgEveryIterationParent);
            // The application name is compared, ignoring case, with the IterationName of the
            // listed iterations.
            if (fileReader->SelectIterationByName(Iteration.ApplicationName)) {
                // Saved because the next assignment replaces the whole description, and the caller
                // must get back the name it asked with.
                const QString applicationName = Iteration.ApplicationName;
                Iteration = fileReader->CurrentIteration();
                Iteration.ApplicationName = applicationName;
                result = true;
            }
        }
    } else if (OnFindIteration) {
        OnFindIteration(result, Iteration);
    }
    if (m_iniReader)
        m_iniReader->Reset();
    if (!result)
        Iteration.IterationName.clear();
    return result;
}
