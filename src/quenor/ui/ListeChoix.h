#pragma once
// The body of a pick-list dialog: its list, whole rows chosen one at a time
// (a double click chooses), and its OK/Cancel panel below, both added to the
// dialog's layout.
#include <QList>
#include <QStringList>

class QTableWidget;
class QVBoxLayout;
class TKDButtonPanel;
class TKDForm;

struct ListeChoix
{
    QTableWidget *liste;
    TKDButtonPanel *boutons;
};

// Largeurs: one per title, in pixels.
ListeChoix CreerListeChoix(TKDForm *Dialogue, QVBoxLayout *Disposition, const QStringList &Titres,
                           const QList<int> &Largeurs);
