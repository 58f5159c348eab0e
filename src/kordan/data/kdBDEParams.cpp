#include "kdBDEParams.h"

#include "kordan/app/kdMessages.h"
#include "platform/data/DatabaseError.h"
#include "platform/paradox/ParadoxRestructure.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/TTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The parameters a restructure can change.
constexpr int MaxOptParams = 3;

const ParadoxTable &openFile(TTable *table)
{
    const ParadoxTable *file = table ? table->ParadoxFile() : nullptr;
    if (!file)
        throw EDatabaseError(QStringLiteral("Table is not opened"));
    return *file;
}

} // namespace

void GetOptData(TTable *table, const QString &name, QString &value)
{
    const ParadoxTable &file = openFile(table);
    if (name == QLatin1String("LANGDRIVER"))
        value = QString::fromLatin1(file.header().sortOrderId.left(32));
    else if (name == QLatin1String("LEVEL"))
        value = QString::number(paradoxTableLevel(file.header().versionId));
    else if (name == QLatin1String("BLOCK SIZE"))
        value = QString::number(file.header().blockSize / 1024);
    else
        throw Exception(QStringLiteral("GetoptData : ") + Format(kdLoadResString(1023), {name}));
}

void RestructureTableOptData(TTable *table, const QStringList &params)
{
    if (params.isEmpty() || params.size() > MaxOptParams)
        DatabaseError(QStringLiteral("RestructureTableOptData error : the number of modified fields must be between 1 and %1")
                          .arg(MaxOptParams));
    if (!table || !table->Active())
        DatabaseError(kdLoadResString(1020));
    if (!table->Exclusive())
        DatabaseError(kdLoadResString(1021));
    const ParadoxTable &file = openFile(table);
    if (file.header().isIndexFile())
        DatabaseError(kdLoadResString(1022));

    ParadoxRestructureOptions options;
    for (const QString &line : params) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString name = line.left(equals).trimmed();
        const QString value = equals < 0 ? QString() : line.mid(equals + 1).trimmed();
        bool number = false;
        if (name == QLatin1String("BLOCK SIZE"))
            options.blockSize = value.toInt(&number);
        else if (name == QLatin1String("LEVEL"))
            options.level = value.toInt(&number);
        else if (name == QLatin1String("LANGDRIVER"))
            number = !(options.languageDriver = value).isEmpty();
        else
            DatabaseError(QStringLiteral("RestructureTableOptData : le paramètre « %1 » n'existe pas").arg(name));
        if (!number || (name != QLatin1String("LANGDRIVER") && value.toInt() <= 0))
            DatabaseError(QStringLiteral("RestructureTableOptData : la valeur « %1 » du paramètre « %2 » est invalide")
                              .arg(value, name));
    }

    const QString path = file.fileName();
    const QStringList passwords = table->SessionPasswords();
    table->Close();
    try {
        restructureParadoxTable(path, options, passwords);
    } catch (...) {
        table->Open();
        throw;
    }
    table->Open();
}

int TKDBDEParams::GetBlockSize() const
{
    QString kb;
    GetOptData(&m_table, QStringLiteral("BLOCK SIZE"), kb);
    return kb.toInt() * 1024;
}

QString TKDBDEParams::GetLangDriver() const
{
    QString driver;
    GetOptData(&m_table, QStringLiteral("LANGDRIVER"), driver);
    return driver;
}

int TKDBDEParams::GetLevel() const
{
    QString level;
    GetOptData(&m_table, QStringLiteral("LEVEL"), level);
    return level.toInt();
}

void TKDBDEParams::Assign(const TKDBDEParams *)
{
    RestructureTableOptData(&m_table, {QStringLiteral("BLOCK SIZE=%1").arg(GetBlockSize()),
                                       QStringLiteral("LEVEL=%1").arg(GetLevel()),
                                       QStringLiteral("LANGDRIVER=%1").arg(GetLangDriver())});
}
