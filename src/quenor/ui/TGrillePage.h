#pragma once
// A page's grid as the main form uses it: columns over a data source's
// fields, a row selection, and the copy of every row. The main form creates
// each grid through CreerGrillePage and knows it only through this class;
// inside is the framework's data-aware grid on the page's data source.
#include "platform/ui/KeyControl.h"

#include <QFrame>
#include <QString>

#include <functional>

class TKDGrid;
class TKDLookup;
class TDataSet;
class TDataSource;

// The cell editor of an editable column.
enum class EditeurColonne { Saisie, Liste };

struct ColonneGrille
{
    QString champ;
    QString titre;
    int largeur = 90;
    bool visible = true;
    // Read-only columns are light yellow and no tab stop.
    bool lectureSeule = true;
    Qt::Alignment alignement = Qt::AlignLeft;
    EditeurColonne editeur = EditeurColonne::Saisie;
};

class TGrillePage : public QFrame
{
    Q_OBJECT

public:
    TGrillePage(QWidget *parent, const QString &Nom, TDataSource *Source);
    ~TGrillePage() override;

    TDataSource *DataSource() const { return m_source; }
    TDataSet *DataSet() const;

    void AjouterColonne(const ColonneGrille &colonne);
    const QList<ColonneGrille> &Colonnes() const { return m_colonnes; }
    // By field name, ignoring case; nothing for an unknown field.
    void SetColonneVisible(const QString &Champ, bool Visible);
    bool ColonneVisible(const QString &Champ) const;
    void SetTitreColonne(const QString &Champ, const QString &Titre);
    QString TitreColonne(const QString &Champ) const;
    // Title font of a column: bold or normal.
    void SetTitreGras(const QString &Champ, bool Gras);
    bool TitreGras(const QString &Champ) const;

    // Shows the dataset's rows again (the grid follows its dataset; this
    // only repaints).
    void Rafraichir();

    // The visible columns' titles, then every row's display texts, tab
    // separated, line breaks inside values written "#13#10"; also put on
    // the clipboard.
    QString CopyAllToClipboard();
    void SelectAll();
    void ClearSelection();
    void InvertSelection();
    TKDGrid *Grille() const { return m_grille; }
    // Selects the current row of the dataset.
    void SelectCurrentRow();
    // The selected rows, 1-based record numbers in the order selected.
    QList<int> SelectedRows() const;

    // Hides then shows the cell editor again, as on entering the grid.
    void RefreshComponents(bool Reset);

    // Clicking a column title: the column's field name.
    std::function<void(const QString &Champ)> OnTitleClick;
    // Entering a cell whose editor is a list (lookup): the column's field and
    // the lookup, to be set up for that column.
    std::function<void(const QString &Champ, TKDLookup *Lookup)> OnEntreeCelluleListe;
    // Before a data cell is drawn: True draws its text bold.
    std::function<bool(const QString &Champ)> OnCelluleGrasse;
    // A key released in the grid (its editors set their own).
    std::function<void(Word &Key, TShiftState Shift)> OnKeyUp;
    // The focus enters the grid.
    std::function<void()> OnEnter;

private:
    int indexColonne(const QString &Champ) const;
    void appliquerColonnes();

    TDataSource *m_source;
    QList<ColonneGrille> m_colonnes;
    QList<QString> m_titresGras;
    TKDGrid *m_grille = nullptr; // child widget
};

// Makes the grid of a page. The only place that names the grid class.
TGrillePage *CreerGrillePage(QWidget *parent, const QString &Nom, TDataSource *Source);
