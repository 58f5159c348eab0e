#pragma once
// The data module's side of its notifications: the events set by the main
// form (none at first), and the module as their Sender.
#include "IAssistantQueNorEvents.h"
#include "platform/rtl/Exceptions.h"

class NotificationsAssistant
{
public:
    explicit NotificationsAssistant(TObject *Sender) : m_sender(Sender) {}

    // Not owned; null: no event is set.
    void SetEvenements(IAssistantQueNorEvents *Evenements) { m_evenements = Evenements; }
    IAssistantQueNorEvents *Evenements() const { return m_evenements; }
    TObject *Sender() const { return m_sender; }

    // Asks one confirmation; raise EAbort when it is answered false.
    void Confirmer(void (IAssistantQueNorEvents::*Confirmation)(bool &Continuer)) const
    {
        bool continuer = true;
        if (m_evenements)
            (m_evenements->*Confirmation)(continuer);
        if (!continuer)
            throw EAbort();
    }
    // Tells one start or end, when events are set.
    void Notifier(void (IAssistantQueNorEvents::*Evenement)(TObject *Sender)) const
    {
        if (m_evenements)
            (m_evenements->*Evenement)(m_sender);
    }

private:
    TObject *m_sender;
    IAssistantQueNorEvents *m_evenements = nullptr;
};
