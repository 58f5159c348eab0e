#pragma once
// A node of a field picker's iteration tree: one iteration, its child
// nodes (owned components; a node owns nothing else) and the iteration's
// fields, read once, on first use, by the nearest loader up the nodes.
#include "reportg/model/base/TRGInterfaceField.h"
#include "platform/component/Component.h"

#include <functional>
#include <memory>
#include <vector>

class TRGCFIteration;

// Fills Node's field list (AddField).
using TRGCFFieldLoader = std::function<void(TRGCFIteration *Node)>;

class TRGCFIteration : public TComponent
{
    DECLARE_CLASS(TRGCFIteration, TComponent)
public:
    explicit TRGCFIteration(TComponent *AOwner);
    ~TRGCFIteration() override;

    // A new node owned by this one, holding a copy of Iteration.
    TRGCFIteration *AddChildIteration(const TRGInterfaceIteration &Iteration);
    // A new zeroed record appended to the fields; the node frees it.
    TRGInterfaceField *AddField();

    TRGInterfaceIteration &GetIteration() { return m_iteration; }
    const TRGInterfaceIteration &GetIteration() const { return m_iteration; }
    void GetIterationCopy(TRGInterfaceIteration &Iteration) const { Iteration = m_iteration; }
    void SetIteration(const TRGInterfaceIteration &Iteration) { m_iteration = Iteration; }

    // Both load the fields first when not yet loaded. GetField raises
    // EListError out of range.
    int GetFieldCount();
    TRGInterfaceField *GetField(int Index);
    bool FieldsLoaded() const { return m_fieldsLoaded; }

    // The owning node; null for a root.
    TRGCFIteration *GetOwnerNode() const;

    // This node's loader; a node without one uses the nearest owning node's.
    TRGCFFieldLoader OnLoadFields;

protected:
    // Owning anything but a node raises Exception "TRGCFIteration.
    // Notification error" (the component is not kept).
    void Notification(TComponent *component, TOperation operation) override;

private:
    void loadFields();

    TRGInterfaceIteration m_iteration;
    std::vector<std::unique_ptr<TRGInterfaceField>> m_fields;
    bool m_fieldsLoaded = false;
};
