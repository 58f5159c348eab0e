#pragma once
// One dataset serving one report iteration for a data generator
// (TRTCustomIterationManager): it joins its manager's list, opens or keeps
// its dataset open during a walk, and returns the dataset to where it was
// when the walk ends, at the end of the data or when it is abandoned (a new
// first request, another dataset, the iteration or its manager freed).
#include "kordan/utils/KDElement.h"
#include "platform/data/DataTypes.h"

#include <QHash>

class TDataSet;
class TField;
class TRTCustomIterationManager;

class TRTIteration : public TKDElement
{
    DECLARE_CLASS(TRTIteration, TKDElement)
public:
    // ParentManager, DataSet, IterationName.
    static void PublishProperties(TPropertyPublisher<TRTIteration> &p);

    // How the walk found its dataset.
    enum TPositioningMode { pmNone = 0, pmKeptOpen = 1, pmOpened = 2 };

    explicit TRTIteration(TComponent *owner);
    // Ends the walk first.
    ~TRTIteration() override;

    TRTCustomIterationManager *ParentManager() const { return m_parentManager; }
    // Joins manager's list (nullptr leaves); refused with an error box when
    // another iteration of that manager has the same name, ignoring case.
    void SetParentManager(TRTCustomIterationManager *manager);
    TDataSet *DataSet() const { return m_dataSet; }
    // A walk on the former dataset ends first.
    void SetDataSet(TDataSet *dataSet);
    const QString &IterationName() const { return m_iterationName; }
    // While linked, refused with an error box when another iteration of the
    // manager has that name, ignoring case.
    void SetIterationName(const QString &name);

    // --- the walk -----------------------------------------------------------
    // First occurrence. reposition: an open dataset keeps its place for the
    // end of the walk (bookmark), a closed one is opened, then the first
    // record; false when there is none (the walk then ends). Without
    // reposition the dataset stays where a parent walk left it. A dataset
    // that fails to open gives false.
    bool StartWalk(bool reposition);
    // Next occurrence; false without a walk in progress, on a closed
    // dataset or at the end (the walk then ends).
    bool NextOccurrence();
    // Kept open: back to the bookmark, which is freed; opened: closed.
    void EndWalk();
    TPositioningMode PositioningMode() const { return m_mode; }

    // The first field of the dataset whose name matches, ignoring case;
    // nullptr without an open dataset or such a field.
    TField *FindField(const QString &name) const;

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    bool nameTakenIn(const TRTCustomIterationManager *manager, const QString &name) const;
    void forgetWalk();

    TRTCustomIterationManager *m_parentManager = nullptr;
    TDataSet *m_dataSet = nullptr;
    QString m_iterationName;
    TPositioningMode m_mode = pmNone;
    TBookmark m_bookmark;
    // Field index by the name asked.
    mutable QHash<QString, int> m_fieldIndexes;
};
