#include "TfrReport.h"

#include "kordan/app/EKDAppli.h"
#include "kordan/app/kdHandleException.h"
#include "reportg/engine/RGDocumentPrint.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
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
    // A printing error or a cancelled file name is handled here rather than
    // unwound through Qt's action handling.
    connect(miReportPrint, &QAction::triggered, this, [this] {
        try {
            miReportPrintClick();
        } catch (...) {
            kdHandleException(this);
        }
    });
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
    m_journal = std::make_unique<TJournalList>(this);
}

TfrReport::~TfrReport()
{
    m_enDestruction = true;
}

void TfrReport::AjouterLigne(const QString &Ligne)
{
    reRapport->appendPlainText(Ligne);
}

void TfrReport::Vider()
{
    reRapport->clear();
}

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
    m_journal->TerminerRapport(Texte);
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
    try {
        m_journal->SaveToFile(fichier);
    } catch (const Exception &) {
        throw EKDWarning(QStringLiteral("Impossible d'enregistrer le rapport dans \"%1\"").arg(fichier));
    }
}

void TfrReport::miReportPrintClick()
{
    rgPrintDocument(*reRapport->document(), windowTitle().isEmpty() ? objectName() : windowTitle());
}
