#pragma once
// An element that holds other elements, in the order they joined, without
// owning them. Membership changes only through TKDElement::SetContainer and
// the destructors.
#include "KDElement.h"

#include <QList>

#include <memory>

class TKDContainer : public TKDElement
{
    DECLARE_CLASS(TKDContainer, TKDElement)
public:
    explicit TKDContainer(TComponent *owner);
    // Every element leaves, first one first (OnRemoveElement fires for each),
    // then the container leaves its own container. Elements are not deleted.
    ~TKDContainer() override;

    int GetCount() const;
    // Raise EKDWarning "Ce container ne contient aucun élément" when the
    // container has no element, EListError for another index out of range.
    TKDElement *GetItem(int index) const;
    // Raise EKDAppli "Index de liste hors limites (%d)" (not logged) for the
    // first index out of range, index1 checked first.
    void Exchange(int index1, int index2);

private:
    friend class TKDElement;
    bool hasList() const { return m_elements != nullptr; }
    // The list exists only while there is at least one element.
    void appendElement(TKDElement *element);
    void removeElement(TKDElement *element);

    std::unique_ptr<QList<TKDElement *>> m_elements;
};
