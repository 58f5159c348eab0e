#include "TRTIteration.h"

#include "RTNames.h"
#include "TRTCustomIterationManager.h"

#include "reportg/model/base/IRGReportUserInterface.h"
#include "kordan/utils/KDContainer.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/rtl/DiagnosticLog.h"
#include "platform/rtl/Exception.h"

void TRTIteration::PublishProperties(TPropertyPublisher<TRTIteration> &p)
{
    p.object("ParentManager", &TRTIteration::ParentManager, &TRTIteration::SetParentManager);
    p.object("DataSet", &TRTIteration::DataSet, &TRTIteration::SetDataSet);
    p.string("IterationName", &TRTIteration::IterationName, &TRTIteration::SetIterationName);
}

TRTIteration::TRTIteration(TComponent *owner) : TKDElement(owner) {}

TRTIteration::~TRTIteration()
{
    EndWalk();
}

bool TRTIteration::nameTakenIn(const TRTCustomIterationManager *manager, const QString &name) const
{
    for (int i = 0; i < manager->IterationCount(); ++i) {
        const TRTIteration *other = manager->Iteration(i);
        if (other != this && rtSameName(other->IterationName(), name))
            return true;
    }
    return false;
}

void TRTIteration::SetParentManager(TRTCustomIterationManager *manager)
{
    if (manager == m_parentManager)
        return;
    if (manager && nameTakenIn(manager, m_iterationName)) {
        rgUserInterface().ShowMessage(
            QStringLiteral("Le nom de l'itération \"%1\" étant déjà utilisé, \r\nla liaison au Manager ne "
                           "peut-être effectuée.")
                .arg(m_iterationName),
            QString(), TRGMessageKind::Error);
        return;
    }
    if (m_parentManager)
        RemoveFreeNotification(m_parentManager);
    m_parentManager = manager;
    if (manager)
        FreeNotification(manager);
    SetContainer(manager ? manager->iterationList() : nullptr);
}

void TRTIteration::SetDataSet(TDataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    EndWalk();
    if (m_dataSet)
        RemoveFreeNotification(m_dataSet);
    m_dataSet = dataSet;
    m_fieldIndexes.clear();
    if (dataSet)
        FreeNotification(dataSet);
}

void TRTIteration::SetIterationName(const QString &name)
{
    if (m_parentManager && nameTakenIn(m_parentManager, name)) {
        rgUserInterface().ShowMessage(QStringLiteral("Le nom de l'itération \"%1\" est déjà utilisé.").arg(name),
                                      QString(), TRGMessageKind::Error);
        return;
    }
    m_iterationName = name;
}

void TRTIteration::Notification(TComponent *component, TOperation operation)
{
    TKDElement::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_dataSet) {
        // Nothing is left to return to.
        m_dataSet = nullptr;
        forgetWalk();
        m_fieldIndexes.clear();
    }
    if (component == m_parentManager)
        m_parentManager = nullptr;
}

void TRTIteration::forgetWalk()
{
    m_mode = pmNone;
    m_bookmark.clear();
}

bool TRTIteration::StartWalk(bool reposition)
{
    if (!reposition)
        return m_dataSet && m_dataSet->Active() && !m_dataSet->Eof();
    EndWalk();
    if (!m_dataSet)
        return false;
    try {
        if (m_dataSet->Active()) {
            m_bookmark = m_dataSet->GetBookmark();
            m_mode = pmKeptOpen;
        } else {
            m_dataSet->Open();
            m_mode = pmOpened;
        }
        m_dataSet->First();
    } catch (const Exception &error) {
        // The report goes on without the occurrences of this dataset.
        DiagnosticLog::write(QStringLiteral("TRTIteration %1: %2").arg(Name(), error.Message()));
        EndWalk();
        return false;
    }
    if (m_dataSet->Eof()) {
        EndWalk();
        return false;
    }
    return true;
}

bool TRTIteration::NextOccurrence()
{
    // Once a walk has ended, the dataset is back where it was: moving on
    // from there would answer occurrences that were already denied.
    if (m_mode == pmNone || !m_dataSet || !m_dataSet->Active() || m_dataSet->Eof())
        return false;
    m_dataSet->Next();
    if (m_dataSet->Eof()) {
        EndWalk();
        return false;
    }
    return true;
}

void TRTIteration::EndWalk()
{
    const TPositioningMode mode = m_mode;
    const TBookmark bookmark = m_bookmark;
    forgetWalk();
    if (!m_dataSet || mode == pmNone)
        return;
    try {
        if (mode == pmKeptOpen) {
            if (m_dataSet->Active() && !bookmark.isEmpty() && m_dataSet->BookmarkValid(bookmark))
                m_dataSet->GotoBookmark(bookmark);
        } else {
            m_dataSet->Close();
        }
    } catch (const Exception &error) {
        // Called from destructors too: the dataset stays where it is.
        DiagnosticLog::write(QStringLiteral("TRTIteration %1: %2").arg(Name(), error.Message()));
    }
}

TField *TRTIteration::FindField(const QString &name) const
{
    if (!m_dataSet || !m_dataSet->Active())
        return nullptr;
    // A report asks the same few names for every record: where a name was
    // found is remembered, and trusted only while it still names the field.
    const int count = m_dataSet->FieldCount();
    const auto known = m_fieldIndexes.constFind(name);
    if (known != m_fieldIndexes.constEnd() && *known < count) {
        TField *field = m_dataSet->Fields(*known);
        if (rtSameName(field->FieldName(), name))
            return field;
    }
    for (int i = 0; i < count; ++i) {
        TField *field = m_dataSet->Fields(i);
        if (rtSameName(field->FieldName(), name)) {
            m_fieldIndexes.insert(name, i);
            return field;
        }
    }
    return nullptr;
}
