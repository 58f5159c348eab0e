#include "gAssistantListeCodesTauxTVA.h"

#include "ListeChoix.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdListGrid.h"
#include "platform/data/TField.h"
#include "platform/rtl/SysUtils.h"

TListeCodeTauxTVA::TListeCodeTauxTVA(QWidget *owner, ISourceListes *Source) : TKDListForm(owner), m_source(Source)
{
    setObjectName(QStringLiteral("ListeCodeTauxTVA"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Liste des codes et taux de TVA"));
    Lignes.FieldDefs().Add(QStringLiteral("Code"), ftString, 10);
    Lignes.FieldDefs().Add(QStringLiteral("Lib"), ftString, 30);
    Lignes.FieldDefs().Add(QStringLiteral("LibTypeTva"), ftString, 15);
    Lignes.FieldDefs().Add(QStringLiteral("Tx"), ftFloat);
    Lignes.FieldDefs().Add(QStringLiteral("Cpte"), ftString, 10);
    PreparerListeChoix(*this, Lignes,
                       {{QStringLiteral("Code"), QStringLiteral("Code"), 39},
                        {QStringLiteral("Lib"), QStringLiteral("Libellé"), 202},
                        {QStringLiteral("LibTypeTva"), QStringLiteral("Type"), 55},
                        {QStringLiteral("Tx"), QStringLiteral("Taux"), 70, kdcaRightJustify},
                        {QStringLiteral("Cpte"), QStringLiteral("Compte TVA"), 83, kdcaRightJustify}});
    Lignes.FieldByName(QStringLiteral("Tx"))->OnGetText = [](TField *Champ, QString &Texte, bool) {
        Texte = Champ->IsNull() ? QString() : TexteTaux(Champ->AsFloat());
    };
    resize(503 + 40, 360);
}

TListeCodeTauxTVA::~TListeCodeTauxTVA()
{
    kdds.SetDataSet(nullptr);
}

void TListeCodeTauxTVA::DoShow()
{
    FormShow();
    TKDListForm::DoShow();
}

QString TListeCodeTauxTVA::LibTypeTva(const QString &TypTVA)
{
    if (TypTVA.compare(QStringLiteral("ve"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Vente");
    if (TypTVA.compare(QStringLiteral("ac"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Achat");
    return QString();
}

QString TListeCodeTauxTVA::TexteTaux(const std::optional<double> &Tx)
{
    return Tx ? Format(QStringLiteral("%f %%"), {*Tx}) : QString();
}

void TListeCodeTauxTVA::FormShow()
{
    const QList<LigneListeTva> lignes =
        m_source ? m_source->CodesTva(CodeSociete, Exercice, TypeListe, CodesAutorises) : QList<LigneListeTva>();
    Lignes.DisableControls();
    Lignes.EmptyDataSet();
    for (const LigneListeTva &l : lignes)
        Lignes.AppendRecord({l.Code, l.Lib, LibTypeTva(l.TypTVA), l.Tx ? Variant(*l.Tx) : Variant::Null(), l.Cpte});
    Lignes.First();
    Lignes.EnableControls();
    kdlgData->GetKDColumn(2)->SetVisible(TypeListe == 0);
}

QString TListeCodeTauxTVA::GetCode() const
{
    return Lignes.Active() && !Lignes.IsEmpty() ? Lignes.FieldByName(QStringLiteral("Code"))->AsString() : QString();
}

double TListeCodeTauxTVA::GetTaux() const
{
    return Lignes.Active() && !Lignes.IsEmpty() ? Lignes.FieldByName(QStringLiteral("Tx"))->AsFloat() : 0;
}
