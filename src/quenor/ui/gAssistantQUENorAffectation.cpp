// Page 3, the assignment of the new rates to the articles: its cell editors,
// F7, the row selections, the account option and the grouped assignment.
#include "gAssistantQUENor.h"

#include "quenor/data/NomsChamps.h"
#include "TGrillePage.h"
#include "gAssistantQUENorOutils.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/controls/kdLookup.h"
#include "platform/data/TField.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/VirtualKeys.h"
#include "quenor/data/gArticle.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>

namespace {

// The screen's cursor is the hourglass during a selection, restored in every case.
class SablierEcran
{
public:
    // Qt keeps override cursors on a stack, so this push needs its matching pop. Leaving the pop
    // to the destructor covers the case where the grid call throws.
    SablierEcran() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~SablierEcran() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Column names are compared without case. The rate and the code columns open the same list, which
// works on the current row, while NouveauCompte opens the account list. For a different column the
// method stops after clearing OnList, so that editor offers no list, but F7 still works because
// its handler is set before the test.
void TfAssistantQUENor::kdgAffectArticComponentCellEnter(const QString &Champ, TKDLookup *L)
{
    L->OnList = nullptr;
    L->DropDownIsVisible = true;
    // F7 also works inside the editor.
    L->OnKeyUp = [this](QObject *, Word &Key, TShiftState Shift) { kdgAffectArticKeyUp(Key, Shift); };
    const bool code = Champ.compare(QStringLiteral("NouveauTVATaux"), Qt::CaseInsensitive) == 0
        || Champ.compare(ChampNouveauTVACode, Qt::CaseInsensitive) == 0;
    const bool compte = Champ.compare(QStringLiteral("NouveauCompte"), Qt::CaseInsensitive) == 0;
    if (!code && !compte)
        return;
    L->NullAllowed = true;
    L->SetDropDown(false);
    L->CharCase = ecUpperCase;
    if (code)
        L->OnList = [this](QObject *) { ListeCodeArticle(); };
    else
        L->OnList = [this](QObject *) { ListeCompteArticle(); };
}

void TfAssistantQUENor::kdgAffectArticEnter()
{
    kdgAffectArtic->RefreshComponents(false);
    kdgAffectArtic->RefreshComponents(true);
}

// Both the grid and its cell editors call this. F7 counts only without a modifier and with no
// mouse button held, so Shift+F7 or F7 during a drag selection copies nothing.
void TfAssistantQUENor::kdgAffectArticKeyUp(Word &Key, TShiftState Shift)
{
    if (Key != VK_F7 || Shift != TShiftState() || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    m_donnees->RecopierLignePrecedente();
}

void TfAssistantQUENor::kdbAffectArticSelectionnerToutClick()
{
    if (!tableRemplie(kdgAffectArtic->DataSet()))
        return;
    SablierEcran sablier;
    kdgAffectArtic->SelectAll();
}

void TfAssistantQUENor::miDeselectionnerToutClick()
{
    if (!tableRemplie(kdgAffectArtic->DataSet()))
        return;
    SablierEcran sablier;
    kdgAffectArtic->ClearSelection();
}

void TfAssistantQUENor::kdbAffectArticInverserClick()
{
    if (!tableRemplie(kdgAffectArtic->DataSet()))
        return;
    SablierEcran sablier;
    kdgAffectArtic->InvertSelection();
}

// Ticking the box first asks for the accounts through a modal dialog. Unticking asks nothing and
// just hides the column, the button and the menu entry again, without touching the rows.
void TfAssistantQUENor::cbAffectArticAfficherCpteClick()
{
    if (ChangementOptionCompte)
        return;
    if (cbAffectArticAfficherCpte->isChecked()) {
        TTfModaleModifCompte dialogue(this);
        dialogue.SetTypeCompte(m_donnees->Affectation().TypeTva);
        if (Dialogues().MontrerModale(dialogue) != mrOk) {
            // The flag makes a call of this handler during the programmatic untick return at once.
            // The abort then leaves before the visibility code, so the column, button and menu
            // entry keep their state.
            ChangementOptionCompte = true;
            cbAffectArticAfficherCpte->setChecked(false);
            ChangementOptionCompte = false;
            throw EAbort();
        }
    }
    const bool comptes = cbAffectArticAfficherCpte->isChecked();
    kdbAffectArticMaJGroupeeCompte->setVisible(comptes);
    kdgAffectArtic->SetColonneVisible(QStringLiteral("NouveauCompte"), comptes);
    miAffectArticMaJGroupeeCompte->setVisible(comptes);
}

// Works in two passes: the selected rows are first gathered into a list by article code, then the
// pick list selected by Quoi receives the whole list. The rows visited move the dataset's cursor,
// so position and controls are restored on both exits.
void TfAssistantQUENor::AffecterSelection(int Quoi)
{
    TDataSet *articles = kdgAffectArtic->DataSet();
    if (!articles || !articles->Active())
        return;
    // Settles a pending edit before the cursor moves, and before the emptiness test and the
    // bookmark, which both depend on the rows as they then stand.
    articles->CheckBrowseMode();
    if (articles->IsEmpty())
        throw EKDWarning(QStringLiteral("Il n'y a pas de lignes d'articles à mettre à jour"));
    const TBookmark position = articles->GetBookmark();
    articles->DisableControls();
    // Must run exactly once per DisableControls. The bookmark is checked first because its row may
    // be gone after the assignment.
    auto retour = [&] {
        if (articles->BookmarkValid(position))
            articles->GotoBookmark(position);
        articles->EnableControls();
    };
    try {
        if (kdgAffectArtic->SelectedRows().isEmpty())
            kdgAffectArtic->SelectCurrentRow();
        TArticleList liste;
        m_attente->SetProgressTitle(QStringLiteral("Affectation multiple"));
        m_attente->SetProgressText(TexteInitialisation);
        m_attente->Show();
        m_attente->StepIt();
        try {
            for (int ligne : kdgAffectArtic->SelectedRows()) {
                articles->SetRecNo(ligne);
                const QString code = articles->FieldByName(QStringLiteral("ArticCode"))->AsString();
                const QString pays = articles->FieldByName(QStringLiteral("PaysCode"))->AsString();
                const QString situation = articles->FieldByName(QStringLiteral("STvaCode"))->AsString();
                m_attente->StepItWithText(
                    Format(QStringLiteral("Chargement Art %s - Pays %s - Situation %s"), {code, pays, situation}));
                // A row without an article code has no key to be grouped under, so it is left out.
                if (code.isEmpty())
                    continue;
                // One TArticle per code: rows A/FR, A/BE and B/FR give two articles, A with two
                // correspondences and B with one.
                TArticle *article = liste.Chercher(code);
                if (!article) {
                    auto nouveau = std::make_unique<TArticle>();
                    nouveau->Code = code;
                    article = nouveau.get();
                    liste.Add(nouveau.release());
                }
                auto correspondance = std::make_unique<TCorrespTVA>();
                correspondance->Pays = pays;
                correspondance->SituationTva = situation;
                correspondance->AncienneTva.Code = articles->FieldByName(QStringLiteral("AncienTVACode"))->AsString();
                correspondance->AncienneTva.Taux = articles->FieldByName(QStringLiteral("AncienTVATaux"))->AsFloat();
                article->Correspondances.Add(correspondance.release());
            }
        } catch (...) {
            m_attente->Close();
            throw;
        }
        // Closed before the pick list opens, so that the progress window does not stay up behind
        // or over a choice the operator has to make.
        m_attente->Close();
        if (Quoi == 0)
            ChoisirCodeArticles(&liste);
        else
            ChoisirCompteArticles(&liste);
    } catch (...) {
        retour();
        throw;
    }
    retour();
}
