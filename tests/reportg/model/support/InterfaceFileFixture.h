#pragma once
// A hand-written interface file in a private folder (CP1252, as the
// application writes it), and a user interface that answers the selection
// dialog by script.
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/design/TRGSelectIterationAndFieldPresenter.h"
#include "support/TestFiles.h"
#include "support/ScriptedReportUi.h"

#include <QTemporaryDir>

#include <functional>

namespace reporttest {

// Two top-level iterations at most; FACTURES is a child of CLIENTS and only
// top-level in the every-iteration listing.
inline const char *sampleInterfaceFile()
{
    return "[Iterations]\r\n"
           "CLIENTS = Clients | Y\r\n"
           "FACTURES=Factures\r\n"
           "LIGNES=Lignes de facture|\r\n"
           "UniqueFields=Champs uniques\r\n"
           "\r\n"
           "[%CLIENTS]\r\n"
           "FACTURES=FAC|Factures du client\r\n"
           "\r\n"
           "[~CLIENTS]\r\n"
           "UniqueFields=UNI|Uniques du client\r\n"
           "\r\n"
           "[UniqueFields]\r\n"
           "SOCIETE=Soci\xe9t\xe9|A||30|Y\r\n"
           "DETAIL=D\xe9tail|A||||Y|N\r\n"
           "TABLEAU=Tableau|N|||| |Y\r\n"
           "LESDEUX=Les deux|A||||Y|Y\r\n"
           "RICHE=Riche|A||x|N|||Y|1\r\n"
           "\r\n"
           "[#CLIENTS]\r\n"
           "CODE=Code client|A|@|8\r\n"
           "NOM=Nom|A||40|Y\r\n"
           "SOLDE=Solde|C|# ##0,00 \x80|12\r\n"
           "\r\n"
           "[$clients]\r\n"
           "nom=\r\n"
           "CODE=\r\n";
}

struct InterfaceFileFixture
{
    // Writes bytes as name in the folder; returns its path.
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("interface.ini"))
    {
        const QString path = dir.filePath(name);
        testsupport::writeAll(path, bytes);
        return path;
    }
    QString sample() { return write(QByteArray(sampleInterfaceFile())); }

    QTemporaryDir dir;
};

// Answers the selection dialog with answer (OK when it returns true).
struct ScriptedSelection : testsupport::ScriptedReportUi
{
    explicit ScriptedSelection(std::function<bool(TRGSelectIterationAndFieldPresenter &)> answer)
    {
        selectionAnswer = std::move(answer);
    }
};

} // namespace reporttest
