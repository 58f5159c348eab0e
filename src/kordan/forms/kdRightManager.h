#pragma once
// The component that holds a form's rights, and the function manager it
// points at. Nothing in this program grants rights: the list stays empty
// unless a caller adds entries.
#include "platform/component/Component.h"
#include "platform/component/PropertyPublisher.h"

#include <QString>

#include <memory>
#include <vector>

class TKDFunctionManager;

// One right entry; the manager owns it.
class TKDRight
{
public:
    explicit TKDRight(const QString &name = QString()) : Name(name) {}
    virtual ~TKDRight() = default;

    QString Name;
};

class TKDCustomRightManager : public TComponent
{
    DECLARE_CLASS(TKDCustomRightManager, TComponent)
public:
    static void PublishProperties(TPropertyPublisher<TKDCustomRightManager> &p);

    explicit TKDCustomRightManager(TComponent *owner);
    // Frees every entry.
    ~TKDCustomRightManager() override;

    int GetRightCount() const { return int(m_rights.size()); }
    // Raise EListError "Index de liste hors limites (%d)" for an index out of range.
    TKDRight *GetRight(int index) const;
    // Takes the entry; answers its index.
    int AddRight(std::unique_ptr<TKDRight> right);

    // Not owned; cleared when that component is freed.
    TKDFunctionManager *KDFunctionManager() const { return m_functionManager; }
    void SetKDFunctionManager(TKDFunctionManager *manager);

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    std::vector<std::unique_ptr<TKDRight>> m_rights;
    TKDFunctionManager *m_functionManager = nullptr;
};
