#pragma once
// The windows the main form opens to ask or tell the operator something,
// behind an interface: TAssistantDialogues shows real ones, tests answer by
// script. Yes/No confirmations and warnings go through the application
// object (IKDAppliUi).
#include "platform/ui/ModalResult.h"

#include <QString>

class QWidget;
class TForm;
class TfAssistantModaleAnc;

class IAssistantDialogues
{
public:
    virtual ~IAssistantDialogues() = default;

    // Yes, No and Cancel; answers mrYes, mrNo or mrCancel (closing the box).
    virtual TModalResult ConfirmerOuiNonAnnuler(QWidget *Parent, const QString &Message) = 0;
    // An information box with an OK button.
    virtual void Information(QWidget *Parent, const QString &Message) = 0;
    // Shows one of the wizard's dialogs modally and answers its result.
    virtual TModalResult MontrerModale(TfAssistantModaleAnc &Dialogue) = 0;
    // Shows a pick list modally and answers its result (the list's current
    // row is the choice on OK).
    virtual TModalResult MontrerListe(TForm &Liste) = 0;
    // The system's folder browser, opened in Depart (when it is a folder);
    // empty when nothing is chosen.
    virtual QString ChoisirRepertoire(QWidget *Parent, const QString &Titre, const QString &Depart) = 0;
    // Opens a file or an address with the desktop's program for it.
    virtual void OuvrirDocument(QWidget *Parent, const QString &Chemin) = 0;
};
