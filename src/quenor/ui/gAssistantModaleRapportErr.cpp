#include "gAssistantModaleRapportErr.h"

#include "kordan/controls/kdBitmap.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TfAssistantRapportErreur::TfAssistantRapportErreur(QWidget *owner) : TfAssistantModaleAnc(owner)
{
    setObjectName(QStringLiteral("fAssistantRapportErreur"));
    setWindowTitle(QStringLiteral("Rapport de mise à jour"));
    auto *haut = new QGridLayout;
    imgWarning = new QLabel(pClient);
    imgWarning->setObjectName(QStringLiteral("imgWarning"));
    imgWarning->setFixedSize(32, 32);
    lMainResume = new QLabel(QStringLiteral("La mise à jour est terminée."), pClient);
    lMainResume->setObjectName(QStringLiteral("lMainResume"));
    QFont gras = lMainResume->font();
    gras.setBold(true);
    lMainResume->setFont(gras);
    lExplication = new QLabel(
        QStringLiteral("Merci de lire attentivement les informations et/ou erreurs signalées ci-dessous."), pClient);
    lExplication->setObjectName(QStringLiteral("lExplication"));
    haut->addWidget(imgWarning, 0, 0, 2, 1, Qt::AlignTop);
    haut->addWidget(lMainResume, 0, 1);
    haut->addWidget(lExplication, 1, 1);
    haut->setColumnStretch(1, 1);
    ContenuClient()->addLayout(haut);
    frRapport = new TfrReport(pClient);
    ContenuClient()->addWidget(frRapport, 1);
    kdbFermer = AjouterBouton(QStringLiteral("kdbFermer"), QStringLiteral("Fermer le rapport de mise à jour"),
                              QStringLiteral("I_FERMER"), mrOk);
    setMinimumSize(720, 460);
}

void TfAssistantRapportErreur::FormShow()
{
    const QImage danger = kdLoadResBitmapHandle(kdProgramModule(), QStringLiteral("VEL_DANGER"));
    if (!danger.isNull())
        imgWarning->setPixmap(QPixmap::fromImage(danger).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
