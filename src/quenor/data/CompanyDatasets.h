#pragma once
// The data module's datasets on the company folder: framework tables and
// queries, owned here, that are closed and pointed at a folder together.
// A dataset joins by being made through addTable or addQuery.
#include "kordan/data/TKDQuery.h"
#include "kordan/data/kdTable.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CompanyDatasets
{
public:
    CompanyDatasets() = default;
    // Destroys the datasets from the last made to the first.
    ~CompanyDatasets();
    CompanyDatasets(const CompanyDatasets &) = delete;
    CompanyDatasets &operator=(const CompanyDatasets &) = delete;

    // A table named name on tableName, on the session sessionName (empty:
    // the current session). The owner's name goes into fault reports.
    TKDTable *addTable(const QString &name, const QString &tableName, const QString &sessionName,
                       const QString &ownerName);
    // A table named name on tableName, owned by the caller, on the current
    // session until one is named; ownerName (when given) goes into fault reports.
    static std::unique_ptr<TKDTable> makeTable(const QString &name, const QString &tableName,
                                               const QString &ownerName = QString());
    // A query named name with its SQL lines (possibly none yet).
    TKDQuery *addQuery(const QString &name, const QStringList &sql, const QString &sessionName,
                       const QString &ownerName);

    // Closes every dataset, the last made first, and unprepares the
    // prepared queries.
    void closeAll();
    // Closes them all and gives each the folder as its database name.
    void pointAt(const QString &folder);

    // Every dataset, in the order made.
    std::vector<TDataSet *> datasets() const;

private:
    std::vector<std::unique_ptr<TDataSet>> m_owned; // in the order made
    std::vector<TKDTable *> m_tables;
    std::vector<TKDQuery *> m_queries;
};
