#pragma once
// "ATTENTION : Configuration réseau": asked before an update in network
// mode. OK runs the update, Cancel stops it.
#include "gAssistantModaleAnc.h"

class TfModaleConfigReseau : public TfAssistantModaleAnc
{
    Q_OBJECT

public:
    explicit TfModaleConfigReseau(QWidget *owner);
    void FormShow() override;
};
