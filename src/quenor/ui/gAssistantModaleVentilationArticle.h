#pragma once
// "Ventilation des articles selon le taux": shown before the first
// assignment page; Cancel stops the page change.
#include "gAssistantModaleAnc.h"

class TfModaleVentilationArticle : public TfAssistantModaleAnc
{
    Q_OBJECT

public:
    explicit TfModaleVentilationArticle(QWidget *owner);
    void FormShow() override;
};
