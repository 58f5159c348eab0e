#include "TGrillePage.h"

#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdGridColumns.h"
#include "kordan/grid/kdGridLookup.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QVBoxLayout>

namespace {
TKDColumnAlignment alignementColonne(Qt::Alignment alignement)
{
    if (alignement & Qt::AlignRight)
        return kdcaRightJustify;
    if (alignement & Qt::AlignHCenter)
        return kdcaCenter;
    return kdcaLeftJustify;
}
// Read-only cells: RGB 255, 255, 162.
constexpr TColor JauneLectureSeule = 0xA2FFFF;
} // namespace

TGrillePage::TGrillePage(QWidget *parent, const QString &Nom, TDataSource *Source) : QFrame(parent), m_source(Source)
{
    setObjectName(Nom);
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    m_grille = new TKDGrid(this);
    m_grille->setObjectName(Nom + QStringLiteral("Vue"));
    m_grille->SetOptions(m_grille->Options() | kdgoMultiSelect | kdgoAlwaysShowSelection);
    disposition->addWidget(m_grille);
    m_grille->OnTitleClick = [this](QObject *, int, int, TKDColumn *Colonne) {
        if (OnTitleClick && Colonne)
            OnTitleClick(Colonne->FieldName());
    };
    m_grille->OnComponentCellEnter = [this](QObject *, TKDCustomGridPanel *Editeur) {
        auto *liste = dynamic_cast<TKDGridLookup *>(Editeur);
        TKDColumn *colonne = m_grille->GetSelectedKDColumn();
        if (liste && colonne && OnEntreeCelluleListe)
            OnEntreeCelluleListe(colonne->FieldName(), liste->GetLookup());
    };
    // The cell is drawn here so that its font can change first.
    m_grille->DefaultDrawing = false;
    m_grille->OnDrawColumnCell = [this](QObject *, const QRect &Rect, int, int, TKDColumn *Colonne,
                                        TGridDrawState State, TKDGridRowState) {
        if (OnCelluleGrasse && Colonne && OnCelluleGrasse(Colonne->FieldName()))
            m_grille->Canvas().Font.setBold(true);
        m_grille->DefaultDrawColumnCell(Rect, Colonne, State);
    };
    m_grille->OnKeyUp = [this](QObject *, Word &Key, TShiftState Shift) {
        if (OnKeyUp)
            OnKeyUp(Key, Shift);
    };
    m_grille->OnEnter = [this](QObject *) {
        if (OnEnter)
            OnEnter();
    };
    m_grille->SetDataSource(Source);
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
    TKDColumn *c = m_grille->KDColumns()->AddField(colonne.champ);
    c->SetAlignment(alignementColonne(colonne.alignement));
    c->SetReadOnly(colonne.lectureSeule);
    if (colonne.lectureSeule) {
        c->SetColor(JauneLectureSeule);
        c->TabStop = false;
    } else {
        c->SetComponentClassName(colonne.editeur == EditeurColonne::Liste ? QStringLiteral("TKDGridLookup")
                                                                           : QStringLiteral("TKDGridEdit"));
    }
    appliquerColonnes();
}

void TGrillePage::appliquerColonnes()
{
    // The grid's columns follow m_colonnes one for one, in the same order.
    for (int i = 0; i < m_colonnes.size(); ++i) {
        const ColonneGrille &c = m_colonnes.at(i);
        TKDColumn *colonne = m_grille->GetKDColumn(i);
        colonne->SetTitleCaption(c.titre);
        QFont police = colonne->TitleFont();
        police.setBold(m_titresGras.contains(c.champ.toLower()));
        colonne->SetTitleFont(police);
        // Widths were drawn for a smaller font: a title is never cut.
        const int titreLargeur = QFontMetrics(police).horizontalAdvance(c.titre) + 16;
        colonne->SetWidth(std::max(c.largeur, titreLargeur));
        colonne->SetVisible(c.visible);
    }
}

void TGrillePage::SetColonneVisible(const QString &Champ, bool Visible)
{
    const int i = indexColonne(Champ);
    if (i < 0)
        return;
    m_colonnes[i].visible = Visible;
    m_grille->GetKDColumn(i)->SetVisible(Visible);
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
    m_grille->viewport()->update();
}

QString TGrillePage::CopyAllToClipboard()
{
    m_grille->CopyAllToClipboard(true, false, QStringLiteral("#13#10"), true);
    return QApplication::clipboard()->text();
}

void TGrillePage::RefreshComponents(bool Reset)
{
    m_grille->RefreshComponents(Reset);
}

void TGrillePage::SelectAll()
{
    m_grille->SelectAll();
}

void TGrillePage::ClearSelection()
{
    m_grille->ClearSelection();
}

void TGrillePage::InvertSelection()
{
    m_grille->InvertSelection();
}

void TGrillePage::SelectCurrentRow()
{
    TDataSet *ds = DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    m_grille->SelectCurrentRow(0);
}

QList<int> TGrillePage::SelectedRows() const
{
    QList<int> lignes;
    TDataSet *ds = DataSet();
    if (!ds || !ds->Active())
        return lignes;
    const std::vector<TBookmark> selection = m_grille->GetSelectedRows();
    if (selection.empty())
        return lignes;
    // Record numbers are read by visiting each row; the dataset comes back to its record.
    const TBookmark position = ds->GetBookmark();
    ds->DisableControls();
    try {
        for (const TBookmark &b : selection) {
            if (!ds->BookmarkValid(b))
                continue;
            ds->GotoBookmark(b);
            lignes << ds->RecNo();
        }
        if (!position.isEmpty() && ds->BookmarkValid(position))
            ds->GotoBookmark(position);
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
    return lignes;
}

TGrillePage *CreerGrillePage(QWidget *parent, const QString &Nom, TDataSource *Source)
{
    return new TGrillePage(parent, Nom, Source);
}
