#pragma once
// A local SQL query over the Paradox tables of one folder (DatabaseName).
// Each run opens a private in-memory SQLite connection with the "paradox"
// module, makes a virtual table for every table the statement names, binds
// the parameters and reads the whole result once: the rows are held in
// memory and are read-only. Only statements that read are run; the system
// writes through tables.
// Result fields take the type of the Paradox field a column comes from
// (dates as date fields, Alpha with its size ...); a computed column is an
// integer, float or string field after the values it holds.
#include "TParam.h"
#include "platform/data/TDataSet.h"
#include "platform/rtl/StringList.h"

#include <memory>
#include <vector>

class TQuery : public TDataSet
{
public:
    TQuery();
    ~TQuery() override;

    // The folder holding the tables. Changing it closes the query.
    const QString &DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &folder);
    // Kept for the callers that name a session; the folder alone decides.
    const QString &SessionName() const { return m_sessionName; }
    void SetSessionName(const QString &name) { m_sessionName = name; }

    // The statement, in the engine's dialect; read when the query is prepared or opened.
    TStringList &SQL() { return m_sql; }
    const TStringList &SQL() const { return m_sql; }

    // The parameters named in SQL (":Name"), in order of first use. A value
    // given to a name survives a change of the text that keeps the name.
    int ParamCount() const;
    TParam *Params(int index) const;
    TParam *FindParam(const QString &name) const;
    // Raises "Paramètre '%s' non trouvé".
    TParam *ParamByName(const QString &name) const;

    // Checks the statement (tables, syntax, read-only) without reading rows.
    void Prepare();
    void UnPrepare() { m_prepared = false; }
    bool Prepared() const { return m_prepared; }
    // Runs a statement that reads, for its errors; the rows are not kept.
    // A statement that would write is refused.
    void ExecSQL();

    bool CanModify() const override { return false; }
    int RecordCount() const override;
    int RecNo() const override;
    void SetRecNo(int value) override;
    bool BookmarkValid(const TBookmark &bookmark) const override;
    int CompareBookmarks(const TBookmark &a, const TBookmark &b) const override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool IsCursorOpen() const override { return m_open; }
    void InternalFirst() override { m_position = -1; }
    void InternalLast() override { m_position = int(m_rows.size()); }
    TGetResult InternalGetRecord(RecordBuffer &buffer, TGetMode mode) override;
    void InternalSetToRecord(const RecordBuffer &buffer) override;
    void InternalGotoBookmark(const TBookmark &bookmark) override;
    void InternalPost() override;
    void InternalDelete() override;

private:
    struct Result;
    // Runs the statement; with rows, the columns and rows come back in result.
    void run(Result *result);
    // Brings the parameter list in line with the SQL text.
    void refreshParams() const;
    void readRecord(int row, RecordBuffer &buffer) const;
    static bool rowOf(const TBookmark &bookmark, int &row);

    QString m_databaseName;
    QString m_sessionName;
    TStringList m_sql;
    mutable QString m_paramsText; // the SQL text the parameter list was made from
    mutable std::vector<std::unique_ptr<TParam>> m_params;
    bool m_prepared = false;
    bool m_open = false;
    std::vector<std::vector<Variant>> m_rows;
    int m_position = -1; // -1 before the first row, m_rows.size() after the last
};
