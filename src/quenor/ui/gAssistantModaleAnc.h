#pragma once
// The base of the wizard's small modal dialogs: a client panel for the
// content and a bottom panel, 41 pixels high, for the buttons. A dialog sets
// its explanation text in FormShow and holds no other logic.
#include "kordan/forms/kdForm.h"
#include "platform/ui/ModalResult.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class TKDButton;

class TfAssistantModaleAnc : public TKDForm
{
    Q_OBJECT

public:
    explicit TfAssistantModaleAnc(QWidget *owner);
    ~TfAssistantModaleAnc() override;

    // Sets the texts the dialog shows; run when it is shown (callable alone
    // by whoever answers the dialog instead of a person).
    virtual void FormShow() {}
    void DoShow() override;

    // The dialog's explanation label (the one FormShow fills).
    QLabel *Explication() const { return m_explication; }
    // The button that gives result, or nullptr.
    TKDButton *Bouton(TModalResult result) const;

    QFrame *pClient = nullptr;
    QFrame *pBottom = nullptr;

protected:
    // A bold title line at the top of the client panel.
    QLabel *AjouterTitre(const QString &texte);
    // The explanation label, word-wrapped free text.
    QLabel *AjouterExplication(const QString &nom);
    // A button of the bottom panel, in the order added, sized to its caption.
    TKDButton *AjouterBouton(const QString &nom, const QString &texte, const QString &glyphe, TModalResult result);
    QVBoxLayout *ContenuClient() const { return m_client; }

private:
    QVBoxLayout *m_client = nullptr;
    QHBoxLayout *m_boutons = nullptr;
    QLabel *m_explication = nullptr;
    bool m_centre = false;
};
