#pragma once
// A component with a second, ordered membership besides its owner: an
// element belongs to at most one container (TKDContainer), which keeps its
// elements in joining order without owning them.
#include "platform/component/Component.h"

#include <functional>

class TKDContainer;
class TKDElement;

using TKDElementEvent = std::function<void(TKDElement *element)>;

class TKDElement : public TComponent
{
    DECLARE_CLASS(TKDElement, TComponent)
public:
    explicit TKDElement(TComponent *owner);
    // Leaves its container first.
    ~TKDElement() override;

    TKDContainer *Container() const { return m_container; }
    // Leaves the current container (its OnRemoveElement fires), then joins
    // container at the end (its OnAddElement fires); null only leaves.
    // Setting the same container again moves the element to the end.
    // Overrides call this one: the destructors rely on it to leave.
    virtual void SetContainer(TKDContainer *container);

    // Fired on the container, after an element joined or left it.
    TKDElementEvent OnAddElement;
    TKDElementEvent OnRemoveElement;

private:
    TKDContainer *m_container = nullptr;
};
