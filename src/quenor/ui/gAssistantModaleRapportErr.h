#pragma once
// "Rapport de mise à jour": shows the journal of an update that left lines
// behind (rows not found).
#include "TfrReport.h"
#include "gAssistantModaleAnc.h"

class TfAssistantRapportErreur : public TfAssistantModaleAnc
{
    Q_OBJECT

public:
    explicit TfAssistantRapportErreur(QWidget *owner);
    void FormShow() override;

    TfrReport *Rapport() const { return frRapport; }

    QLabel *imgWarning = nullptr;
    QLabel *lMainResume = nullptr;
    QLabel *lExplication = nullptr;
    TfrReport *frRapport = nullptr;
    TKDButton *kdbFermer = nullptr;
};
