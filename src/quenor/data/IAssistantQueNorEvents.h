#pragma once
// What the wizard's data module asks and tells the main form: confirmations,
// starts, progress and ends of its long operations. The main form derives
// from this and overrides what it answers; an operation it leaves alone
// behaves as an event that is not set (a confirmation keeps Continuer true).
//
// A confirmation receives Continuer set to true; leaving it false makes the
// module raise the silent abort. Sender is the module.
#include <QString>

class TObject;

class IAssistantQueNorEvents
{
public:
    virtual ~IAssistantQueNorEvents() = default;

    virtual void OnConfirmerModifCorrespondance(bool &Continuer) {}
    virtual void OnConfirmerModifAffectation(bool &Continuer) {}
    virtual void OnConfirmerConfigReseau(bool &Continuer) {}
    virtual void OnConfirmerSauvegarde(bool &Continuer) {}

    virtual void OnProgressionChargeTarif(const QString &Article, const QString &CodeTva, const QString &Categorie) {}

    virtual void OnDebutCalculProposition(TObject *Sender) {}
    virtual void OnDebutSuppressionProposition(TObject *Sender) {}
    virtual void OnProgressionSuppressionTarif(TObject *Sender, const QString &Article, const QString &Categorie,
                                               const QString &CodeTva) {}

    virtual void OnDebutSuppressionParametrage(TObject *Sender) {}
    // AncienTaux is the old rate as a whole number.
    virtual void OnProgressionSuppressionAffectation(TObject *Sender, const QString &TypeTva,
                                                     const QString &AncienCode, int AncienTaux,
                                                     const QString &Article, const QString &Pays,
                                                     const QString &Situation) {}
    virtual void OnFinSuppression(TObject *Sender) {}

    virtual void OnDebutSuppressionAffectationDefinitive(TObject *Sender) {}
    virtual void OnProgressionSuppressionCptar(TObject *Sender, const QString &Article, const QString &Pays,
                                               const QString &Situation) {}

    virtual void OnDebutMiseAJour(TObject *Sender) {}
    virtual void OnFinMiseAJour(TObject *Sender) {}
    virtual void OnProgressionMajCptar(TObject *Sender, const QString &Article, const QString &Pays,
                                       const QString &Situation) {}
    virtual void OnProgressionMajTarif(TObject *Sender, const QString &Article, const QString &Categorie,
                                       const QString &CodeTva) {}

    virtual void OnDebutAffectationMultiple(TObject *Sender) {}
    virtual void OnFinAffectationMultiple(TObject *Sender) {}
    virtual void OnProgressionAffectationMultiple(TObject *Sender, const QString &Article, const QString &Pays,
                                                  const QString &Situation) {}

    virtual void OnDebutOuvertureDossier(TObject *Sender) {}
    virtual void OnFinOuvertureDossier(TObject *Sender) {}
    virtual void OnDossierOuvert(TObject *Sender) {}

    virtual void OnDebutLectureParametrage(TObject *Sender) {}
    virtual void OnLectureElement(TObject *Sender, const QString &Texte) {}
};
