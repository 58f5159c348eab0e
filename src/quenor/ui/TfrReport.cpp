#include "TfrReport.h"

#include "kordan/EKDAppli.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

TfrReport::TfrReport(QWidget *parent) : TKDFrame(parent)
{
    setObjectName(QStringLiteral("frRapport"));
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    reRapport = new QPlainTextEdit(this);
    reRapport->setObjectName(QStringLiteral("reRapport"));
    reRapport->setReadOnly(true);
    reRapport->setLineWrapMode(QPlainTextEdit::NoWrap);
    reRapport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reRapport->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    disposition->addWidget(reRapport);

    pmRapport = new QMenu(this);
    pmRapport->setObjectName(QStringLiteral("pmRapport"));
    miReportCopyClipboard = pmRapport->addAction(QStringLiteral("Copier dans le presse-papier"));
    miReportSave = pmRapport->addAction(QStringLiteral("Enregistrer sous ..."));
    miReportPrint = pmRapport->addAction(QStringLiteral("Imprimer"));
    connect(miReportCopyClipboard, &QAction::triggered, this, [this] { miReportCopyClipboardClick(); });
    connect(miReportSave, &QAction::triggered, this, [this] { miReportSaveClick(); });
    connect(miReportPrint, &QAction::triggered, this, [this] { miReportPrintClick(); });
    reRapport->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(reRapport, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmRapport->popup(reRapport->viewport()->mapToGlobal(pos)); });

    DemanderFichier = [](QWidget *parent) {
        QFileDialog dialogue(parent, QStringLiteral("Enregistrer le rapport"));
        dialogue.setAcceptMode(QFileDialog::AcceptSave);
        dialogue.setNameFilter(FiltreFichiers());
        dialogue.setDefaultSuffix(QStringLiteral("txt"));
        dialogue.selectFile(QStringLiteral("Rapport.txt"));
        return dialogue.exec() == QDialog::Accepted && !dialogue.selectedFiles().isEmpty()
                   ? dialogue.selectedFiles().first()
                   : QString();
    };
    m_journal = std::make_unique<TJournalList>(reRapport);
}

TfrReport::~TfrReport() = default;

QString TfrReport::FiltreFichiers()
{
    return QStringLiteral("Fichier txt (*.txt);;Tous les fichiers  (*)");
}

void TfrReport::DebuterRapport(const QString &Titre)
{
    m_journal->Debuter(Titre);
}

void TfrReport::TerminerRapport(const QString &Texte)
{
    TJournalList &j = *m_journal;
    if (j.Count() > j.LimiteAffichage) {
        reRapport->clear();
        // Lines 0 to the limit included, as the view always held them.
        for (int i = 0; i <= j.LimiteAffichage; ++i)
            reRapport->appendPlainText(j.Strings(i));
        reRapport->appendPlainText(QStringLiteral("..."));
        for (int i = j.Count() - 10; i < j.Count(); ++i)
            reRapport->appendPlainText(j.Strings(i));
        reRapport->appendPlainText(QString());
        // The opening block's three lines are not entries.
        reRapport->appendPlainText(
            QStringLiteral("(Longueur totale du rapport : %1 lignes)").arg(j.Count() - 3));
    }
    j.Terminer(Texte);
}

void TfrReport::miReportCopyClipboardClick()
{
    reRapport->selectAll();
    QApplication::clipboard()->setText(reRapport->toPlainText());
    QTextCursor debut = reRapport->textCursor();
    debut.movePosition(QTextCursor::Start);
    reRapport->setTextCursor(debut);
}

void TfrReport::miReportSaveClick()
{
    const QString fichier = DemanderFichier ? DemanderFichier(this) : QString();
    if (fichier.isEmpty())
        return;
    if (!m_journal->SaveToFile(fichier))
        throw EKDWarning(QStringLiteral("Impossible d'enregistrer le rapport dans \"%1\"").arg(fichier));
}

void TfrReport::miReportPrintClick()
{
    QPrinter imprimante;
    imprimante.setDocName(windowTitle().isEmpty() ? objectName() : windowTitle());
    QPrintDialog dialogue(&imprimante, this);
    if (dialogue.exec() == QDialog::Accepted)
        reRapport->print(&imprimante);
}
