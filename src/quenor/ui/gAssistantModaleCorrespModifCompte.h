#pragma once
// Asked when the account column of an assignment page is turned on. OK
// shows the accounts, Cancel leaves them hidden.
#include "gAssistantModaleAnc.h"

class TTfModaleModifCompte : public TfAssistantModaleAnc
{
    Q_OBJECT

public:
    explicit TTfModaleModifCompte(QWidget *owner);
    // "Vente" (any case) or the purchase side; sets the caption and the text.
    void SetTypeCompte(const QString &TypeTexte);
    const QString &TypeCompte() const { return m_type; }

    TKDButton *kdbContinuer = nullptr;

private:
    QString m_type;
};
