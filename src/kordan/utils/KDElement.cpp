#include "KDElement.h"

#include "KDContainer.h"

TKDElement::TKDElement(TComponent *owner) : TComponent(owner)
{
}

TKDElement::~TKDElement()
{
    TKDElement::SetContainer(nullptr);
}

void TKDElement::SetContainer(TKDContainer *container)
{
    if (TKDContainer *old = m_container; old && old->hasList()) {
        old->removeElement(this);
        if (old->OnRemoveElement)
            old->OnRemoveElement(this);
    }
    m_container = container;
    if (!container)
        return;
    container->appendElement(this);
    if (container->OnAddElement)
        container->OnAddElement(this);
}
