/*
 * Builds the tables and queries of one company folder and holds each twice: in an owning list in
 * creation order, and in a raw-pointer list of its own type. The owning list drives closing and
 * destruction, while the typed lists let the folder be set and queries be unprepared without
 * casts. A dataset added after pointAt has no folder from it until the next call.
 */
#include "CompanyDatasets.h"

CompanyDatasets::~CompanyDatasets()
{
    // A detail dataset is made after its master: it goes first.
    while (!m_owned.empty())
        m_owned.pop_back();
}

std::unique_ptr<TKDTable> CompanyDatasets::makeTable(const QString &name, const QString &tableName,
                                                     const QString &ownerName)
{
    auto table = std::make_unique<TKDTable>();
    table->SetName(name);
    table->SetTableName(tableName);
    if (!ownerName.isEmpty())
        table->SetOwnerName(ownerName);
    return table;
}

TKDTable *CompanyDatasets::addTable(const QString &name, const QString &tableName, const QString &sessionName,
                                    const QString &ownerName)
{
    auto table = makeTable(name, tableName, ownerName);
    table->SetSessionName(sessionName);
    m_tables.push_back(table.get());
    // The move empties table, so its raw pointer is stored beforehand and returned from m_tables.
    m_owned.push_back(std::move(table));
    return m_tables.back();
}

TKDQuery *CompanyDatasets::addQuery(const QString &name, const QStringList &sql, const QString &sessionName,
                                    const QString &ownerName)
{
    auto query = std::make_unique<TKDQuery>();
    query->SetName(name);
    for (const QString &line : sql)
        query->SQL().Add(line);
    query->SetSessionName(sessionName);
    query->SetOwnerName(ownerName);
    m_queries.push_back(query.get());
    m_owned.push_back(std::move(query));
    return m_queries.back();
}

void CompanyDatasets::closeAll()
{
    for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it)
        (*it)->Close();
    // Runs after the closing loop, so no query is unprepared while still open.
    for (TKDQuery *query : m_queries)
        if (query->Prepared())
            query->UnPrepare();
}

void CompanyDatasets::pointAt(const QString &folder)
{
    closeAll();
    for (TKDTable *table : m_tables)
        table->SetDatabaseName(folder);
    for (TKDQuery *query : m_queries)
        query->SetDatabaseName(folder);
}

std::vector<TDataSet *> CompanyDatasets::datasets() const
{
    // The pointers stay owned here, and datasets added later do not appear in this copy.
    std::vector<TDataSet *> all;
    for (const auto &dataset : m_owned)
        all.push_back(dataset.get());
    return all;
}
