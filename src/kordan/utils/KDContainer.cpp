#include "KDContainer.h"

#include "kordan/app/EKDAppli.h"
#include "platform/rtl/Exceptions.h"

namespace {

const int kNoElementMessage = 1019;

QString listIndexMessage(int index)
{
    return QStringLiteral("Index de liste hors limites (%1)").arg(index);
}

} // namespace

TKDContainer::TKDContainer(TComponent *owner) : TKDElement(owner)
{
}

TKDContainer::~TKDContainer()
{
    while (m_elements)
        m_elements->first()->SetContainer(nullptr);
}

int TKDContainer::GetCount() const
{
    return m_elements ? int(m_elements->size()) : 0;
}

TKDElement *TKDContainer::GetItem(int index) const
{
    if (!m_elements)
        throw EKDWarning::CreateRes(kNoElementMessage);
    if (index < 0 || index >= m_elements->size())
        throw EListError(listIndexMessage(index));
    return m_elements->at(index);
}

void TKDContainer::Exchange(int index1, int index2)
{
    for (const int index : {index1, index2})
        if (index < 0 || index >= GetCount())
            throw EKDAppli(listIndexMessage(index));
    m_elements->swapItemsAt(index1, index2);
}

void TKDContainer::appendElement(TKDElement *element)
{
    if (!m_elements)
        m_elements = std::make_unique<QList<TKDElement *>>();
    m_elements->append(element);
}

void TKDContainer::removeElement(TKDElement *element)
{
    m_elements->removeOne(element);
    if (m_elements->isEmpty())
        m_elements.reset();
}
