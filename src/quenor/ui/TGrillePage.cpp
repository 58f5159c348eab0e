#include "TGrillePage.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TGrillePage::TGrillePage(QWidget *parent, const QString &Nom, TDataSource *Source) : QFrame(parent), m_source(Source)
{
    setObjectName(Nom);
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableWidget(this);
    m_table->setObjectName(Nom + QStringLiteral("Vue"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setDefaultSectionSize(20);
    disposition->addWidget(m_table);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (OnTitleClick && section >= 0 && section < m_colonnes.size())
            OnTitleClick(m_colonnes.at(section).champ);
    });
}

TGrillePage::~TGrillePage() = default;

TDataSet *TGrillePage::DataSet() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

int TGrillePage::indexColonne(const QString &Champ) const
{
    for (int i = 0; i < m_colonnes.size(); ++i)
        if (m_colonnes.at(i).champ.compare(Champ, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TGrillePage::AjouterColonne(const ColonneGrille &colonne)
{
    m_colonnes << colonne;
    appliquerColonnes();
}

void TGrillePage::appliquerColonnes()
{
    m_table->setColumnCount(int(m_colonnes.size()));
    for (int i = 0; i < m_colonnes.size(); ++i) {
        const ColonneGrille &c = m_colonnes.at(i);
        auto *titre = new QTableWidgetItem(c.titre);
        QFont f = titre->font();
        f.setBold(m_titresGras.contains(c.champ.toLower()));
        titre->setFont(f);
        m_table->setHorizontalHeaderItem(i, titre);
        // Widths were drawn for a smaller font: a title is never cut.
        const int titreLargeur = m_table->horizontalHeader()->fontMetrics().horizontalAdvance(c.titre) + 16;
        m_table->setColumnWidth(i, std::max(c.largeur, titreLargeur));
        m_table->setColumnHidden(i, !c.visible);
    }
}

void TGrillePage::SetColonneVisible(const QString &Champ, bool Visible)
{
    const int i = indexColonne(Champ);
    if (i < 0)
        return;
    m_colonnes[i].visible = Visible;
    m_table->setColumnHidden(i, !Visible);
}

bool TGrillePage::ColonneVisible(const QString &Champ) const
{
    const int i = indexColonne(Champ);
    return i >= 0 && m_colonnes.at(i).visible;
}

void TGrillePage::SetTitreColonne(const QString &Champ, const QString &Titre)
{
    const int i = indexColonne(Champ);
    if (i < 0)
        return;
    m_colonnes[i].titre = Titre;
    appliquerColonnes();
}

QString TGrillePage::TitreColonne(const QString &Champ) const
{
    const int i = indexColonne(Champ);
    return i >= 0 ? m_colonnes.at(i).titre : QString();
}

void TGrillePage::SetTitreGras(const QString &Champ, bool Gras)
{
    m_titresGras.removeAll(Champ.toLower());
    if (Gras)
        m_titresGras << Champ.toLower();
    appliquerColonnes();
}

bool TGrillePage::TitreGras(const QString &Champ) const
{
    return m_titresGras.contains(Champ.toLower());
}

void TGrillePage::Rafraichir()
{
    m_table->setRowCount(0);
    TDataSet *ds = DataSet();
    if (!ds || !ds->Active())
        return;
    const TBookmark position = ds->GetBookmark();
    ds->DisableControls();
    try {
        int ligne = 0;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            m_table->setRowCount(ligne + 1);
            for (int i = 0; i < m_colonnes.size(); ++i) {
                const TField *f = ds->FindField(m_colonnes.at(i).champ);
                auto *cellule = new QTableWidgetItem(f ? f->DisplayText() : QString());
                cellule->setTextAlignment(m_colonnes.at(i).alignement | Qt::AlignVCenter);
                m_table->setItem(ligne, i, cellule);
            }
            ++ligne;
        }
        if (!position.isEmpty() && ds->BookmarkValid(position))
            ds->GotoBookmark(position);
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
}

QString TGrillePage::CopyAllToClipboard()
{
    Rafraichir();
    QStringList lignes;
    QStringList titres;
    QList<int> visibles;
    for (int i = 0; i < m_colonnes.size(); ++i) {
        if (m_colonnes.at(i).visible) {
            visibles << i;
            titres << m_colonnes.at(i).titre;
        }
    }
    lignes << titres.join(QLatin1Char('\t'));
    for (int r = 0; r < m_table->rowCount(); ++r) {
        QStringList valeurs;
        for (int i : visibles) {
            QString v = m_table->item(r, i) ? m_table->item(r, i)->text() : QString();
            v.replace(QStringLiteral("\r\n"), QStringLiteral("#13#10"));
            v.replace(QLatin1Char('\n'), QStringLiteral("#13#10"));
            valeurs << v;
        }
        lignes << valeurs.join(QLatin1Char('\t'));
    }
    const QString texte = lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QApplication::clipboard()->setText(texte);
    return texte;
}

void TGrillePage::SelectAll()
{
    m_table->selectAll();
}

void TGrillePage::ClearSelection()
{
    m_table->clearSelection();
}

void TGrillePage::InvertSelection()
{
    const QList<int> avant = SelectedRows();
    m_table->clearSelection();
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (!avant.contains(r + 1))
            m_table->selectionModel()->select(m_table->model()->index(r, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TGrillePage::SelectCurrentRow()
{
    TDataSet *ds = DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    if (m_table->rowCount() == 0)
        Rafraichir();
    const int r = ds->RecNo() - 1;
    if (r >= 0 && r < m_table->rowCount())
        m_table->selectionModel()->select(m_table->model()->index(r, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QList<int> TGrillePage::SelectedRows() const
{
    QList<int> lignes;
    for (const QModelIndex &i : m_table->selectionModel()->selectedRows())
        lignes << i.row() + 1;
    return lignes;
}

TGrillePage *CreerGrillePage(QWidget *parent, const QString &Nom, TDataSource *Source)
{
    return new TGrillePage(parent, Nom, Source);
}
