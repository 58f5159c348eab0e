#pragma once
// The price proposals' table as the wizard makes it: its 23 fields and its
// seven-field key index, the current index.
#include "kordan/data/kdDB.h"
#include "platform/data/TFieldDefs.h"
#include "platform/data/TIndexDefs.h"

#include <QStringList>
#include <memory>

namespace bench {

inline std::unique_ptr<TKDClientDataSet> proposalTable()
{
    auto table = std::make_unique<TKDClientDataSet>();
    const char *const fields[] = {"ArticCode:15", "Unite:5", "DtDeb:d", "Catar:5", "Clien:7", "QtBasse",
                                  "Devise:3", "PxRevient", "ArticLib:60", "AncienTVACode:2", "CoefPr", "TxRem",
                                  "PxBaseHt", "PxBaseTtc", "MtRem", "PxVtHt", "PxVtTtc", "NouveauTVACode:2",
                                  "NouveauTVATaux", "AncienPxBaseHt", "AncienPxBaseTtc", "AncienPxVtHt",
                                  "AncienPxVtTtc"};
    for (const char *field : fields) {
        const QStringList p = QString::fromLatin1(field).split(QLatin1Char(':'));
        if (p.size() == 1)
            table->FieldDefs().Add(p.at(0), ftFloat);
        else if (p.at(1) == QLatin1String("d"))
            table->FieldDefs().Add(p.at(0), ftDate);
        else
            table->FieldDefs().Add(p.at(0), ftString, p.at(1).toInt());
    }
    table->CreateDataSet();
    table->IndexDefs().Add(QStringLiteral("I_Main"), QStringLiteral("ArticCode;Unite;DtDeb;Catar;Clien;QtBasse;Devise"));
    table->SetIndexName(QStringLiteral("I_Main"));
    return table;
}

} // namespace bench
