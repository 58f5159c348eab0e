#pragma once
// "Sortie de l'assistant": asked when the wizard is closed on its last page.
// OK saves and quits, Cancel stays.
#include "gAssistantModaleAnc.h"

class TfModaleSortieAssistant : public TfAssistantModaleAnc
{
    Q_OBJECT

public:
    // titre: the program's title, shown with a lower-case first letter.
    TfModaleSortieAssistant(QWidget *owner, const QString &titre);
    void FormShow() override;

    TKDButton *kdbQuitterEtSauver = nullptr;

private:
    QString m_titre;
};
