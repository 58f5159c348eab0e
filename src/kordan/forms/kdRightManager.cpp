#include "kdRightManager.h"

#include "kdFunctionManager.h"
#include "platform/rtl/Exceptions.h"

void TKDCustomRightManager::PublishProperties(TPropertyPublisher<TKDCustomRightManager> &p)
{
    p.object("KDFunctionManager", &TKDCustomRightManager::KDFunctionManager,
             &TKDCustomRightManager::SetKDFunctionManager);
}

TKDCustomRightManager::TKDCustomRightManager(TComponent *owner) : TComponent(owner)
{
}

TKDCustomRightManager::~TKDCustomRightManager() = default;

TKDRight *TKDCustomRightManager::GetRight(int index) const
{
    if (index < 0 || index >= GetRightCount())
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
    return m_rights[size_t(index)].get();
}

int TKDCustomRightManager::AddRight(std::unique_ptr<TKDRight> right)
{
    m_rights.push_back(std::move(right));
    return GetRightCount() - 1;
}

void TKDCustomRightManager::SetKDFunctionManager(TKDFunctionManager *manager)
{
    if (manager == m_functionManager)
        return;
    if (m_functionManager)
        m_functionManager->RemoveFreeNotification(this);
    m_functionManager = manager;
    if (m_functionManager)
        m_functionManager->FreeNotification(this);
}

void TKDCustomRightManager::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component && component == m_functionManager)
        m_functionManager = nullptr;
}
