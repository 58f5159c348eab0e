#include "ListeChoix.h"

#include "kordan/controls/kdBtnPan.h"
#include "kordan/forms/kdForm.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

ListeChoix CreerListeChoix(TKDForm *Dialogue, QVBoxLayout *Disposition, const QStringList &Titres,
                           const QList<int> &Largeurs)
{
    auto *liste = new QTableWidget(Dialogue);
    liste->setObjectName(QStringLiteral("kdlgData"));
    liste->setColumnCount(int(Titres.size()));
    liste->setHorizontalHeaderLabels(Titres);
    for (int i = 0; i < Largeurs.size(); ++i)
        liste->setColumnWidth(i, Largeurs.at(i));
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->verticalHeader()->hide();
    QObject::connect(liste, &QTableWidget::cellDoubleClicked, Dialogue, [Dialogue] { Dialogue->SetModalResult(mrOk); });
    Disposition->addWidget(liste, 1);
    auto *boutons = new TKDButtonPanel(Dialogue);
    boutons->SetButtons(kdPanelButtons({kdpbOk, kdpbCancel}));
    boutons->setFixedHeight(40);
    Disposition->addWidget(boutons);
    return {liste, boutons};
}
