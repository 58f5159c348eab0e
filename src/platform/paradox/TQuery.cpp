/*
 * Runs a single read-only SQL statement over Paradox tables through a temporary in-memory SQLite
 * database and serves the rows as a data set. run() does the main work: it translates the text,
 * declares the tables as virtual tables, binds the parameters and copies the rows out, so the
 * database is already closed when the cursor starts to move. InternalOpen turns the columns into
 * field definitions and keeps the rows; from then on a record is an index into m_rows, and a
 * bookmark holds that index. The parameter list is rebuilt on demand after the SQL text has
 * changed. Under a filter, counts and record numbers are found by walking the rows.
 */
#include "TQuery.h"
#include "SqlIdentifier.h"

#include "LocalSqlDialect.h"
#include "LocalSqlFunctions.h"
#include "ParadoxSqlModule.h"
#include "ParadoxTable.h"
#include "TSession.h"
#include "TSessionList.h"
#include "platform/data/DataMessages.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/TField.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/IsoDateTimeText.h"

#include <QDate>
#include <QHash>
#include <QTime>
#include <sqlite3.h>
#include <algorithm>
#include <cstring>

namespace {

// sqlite3_close refuses to close a database that still has statements, so a Statement must be
// destroyed before its Connection. In run() it is declared later and therefore goes first.
struct ConnectionCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
struct StatementFinalizer
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// File names the module's argument list carries without quoting trouble.
bool isPlainTableName(const QString &name)
{
    // Slashes, backslashes, colons, quotes, commas and brackets fail the character test below, so
    // a name cannot carry a folder or end the module's argument early.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && !QStringLiteral("_-$#. ").contains(c))
            return false;
    return true;
}

// Types without a case of their own, Bytes among them, become ftBlob, which storedValue reads as
// raw bytes.
TFieldType fieldTypeOf(const ParadoxField &field)
{
    switch (field.type) {
    case ParadoxFieldType::Alpha: return ftString;
    case ParadoxFieldType::Date: return ftDate;
    case ParadoxFieldType::Short: return ftSmallint;
    case ParadoxFieldType::Long: return ftInteger;
    case ParadoxFieldType::AutoInc: return ftAutoInc;
    case ParadoxFieldType::Money: return ftCurrency;
    case ParadoxFieldType::Number: return ftFloat;
    case ParadoxFieldType::Bcd: return ftBCD;
    case ParadoxFieldType::Logical: return ftBoolean;
    case ParadoxFieldType::Memo:
    case ParadoxFieldType::FormattedMemo: return ftMemo;
    case ParadoxFieldType::Time: return ftTime;
    case ParadoxFieldType::Timestamp: return ftDateTime;
    default: return ftBlob;
    }
}

QString columnText(sqlite3_stmt *statement, int column)
{
    // Both SQLite calls convert the value to UTF-8 when needed, so text and length agree whichever
    // argument is evaluated first. The QString is a copy, needed because SQLite's pointer does not
    // outlast the next step.
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// The module's text for D, T and @ fields back to a date-time; Null when unreadable.
Variant dateTimeOf(const QString &text, TFieldType type)
{
    // A time alone is put on the platform's day 0, so its date-time number is just the fraction of
    // the day.
    QDate date(1899, 12, 30);
    QTime time(0, 0);
    QString timeText = text;
    if (type != ftTime) {
        // In "2024-05-01 13:45:00" the date is the first ten characters and the time starts at
        // position 11, past the separator. A date alone leaves the time text empty, which means
        // midnight.
        date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        timeText = text.mid(11);
    }
    // More than eight characters means that milliseconds follow, as in 13:45:00.250.
    if (type != ftDate && !timeText.isEmpty())
        time = QTime::fromString(timeText, timeText.size() > 8 ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return Variant::Null();
    return Variant::fromDateTime(
        EncodeDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()));
}

// The value of a column that comes from a Paradox field.
Variant storedValue(sqlite3_stmt *statement, int column, TFieldType type)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return Variant::Null();
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
        return Variant(std::int64_t(sqlite3_column_int64(statement, column)));
    case ftBoolean:
        return Variant(sqlite3_column_int64(statement, column) != 0);
    case ftFloat:
    case ftBCD:
        return Variant(sqlite3_column_double(statement, column));
    case ftCurrency:
        return Variant(Currency::fromDouble(sqlite3_column_double(statement, column)));
    case ftDate:
    case ftTime:
    case ftDateTime:
        return dateTimeOf(columnText(statement, column), type);
    case ftBlob: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(statement, column));
        // One character per byte, as ParadoxValueCodec::decode gives them. For a blob of no length
        // SQLite returns a null pointer, but the length is then 0 as well.
        return Variant(QString::fromLatin1(bytes, sqlite3_column_bytes(statement, column)));
    }
    default:
        return Variant(columnText(statement, column));
    }
}

// The value of a computed column, as SQLite typed it.
Variant computedValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: return Variant::Null();
    case SQLITE_INTEGER: return Variant(std::int64_t(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: return Variant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB: return storedValue(statement, column, ftBlob);
    default: return Variant(columnText(statement, column));
    }
}

// A date is bound as text. The time is left out for ftDate and also at midnight, so a date-time of
// 2024-05-01 00:00 is bound as 2024-05-01, like a plain date.
QString dateParameterText(TDateTime value, TFieldType type)
{
    const QString date = IsoDateTimeText(value, IsoDateTimePart::Date);
    int hour = 0, min = 0, sec = 0, msec = 0;
    DecodeTime(value, hour, min, sec, msec);
    if (type == ftDate || (hour == 0 && min == 0 && sec == 0 && msec == 0))
        return date;
    return date + QLatin1Char(' ') + IsoDateTimeText(value, IsoDateTimePart::Time);
}

int bind(sqlite3_stmt *statement, int index, const TParam &param)
{
    const Variant &value = param.Value();
    switch (value.type()) {
    case VarType::Boolean:
    case VarType::Integer:
        return sqlite3_bind_int64(statement, index, value.toInt64());
    case VarType::Extended:
    case VarType::Currency:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case VarType::Date: {
        const QByteArray text = dateParameterText(value.toDateTime(), param.DataType()).toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy; the byte array is gone when this
        // function returns, before the statement is stepped.
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    case VarType::String: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    default:
        return sqlite3_bind_null(statement, index);
    }
}

} // namespace

// What run() hands over: rows holds one Variant per column, in the order of columns. fromField
// separates columns whose type is known from a Paradox field from computed ones, which get their
// type once the rows have been read.
struct TQuery::Result
{
    struct Column
    {
        QString name;
        TFieldType type = ftString;
        int size = 0;
        bool fromField = false;
    };
    std::vector<Column> columns;
    std::vector<std::vector<Variant>> rows;
};

TQuery::TQuery() = default;

TQuery::~TQuery()
{
    // Called while the TQuery part still exists: virtual calls made from the base class destructor
    // would no longer reach the overrides here.
    destroying();
}

void TQuery::SetDatabaseName(const QString &folder)
{
    if (folder == m_databaseName)
        return;
    // The rows held came from the old folder, and a statement prepared against its tables proves
    // nothing about the new one.
    Close();
    m_prepared = false;
    m_databaseName = folder;
}

// --- parameters ----------------------------------------------------------------------------

void TQuery::refreshParams() const
{
    // m_paramsText is the text the current list was built from. When the text changes, a parameter
    // whose name is still used keeps its object, and with it its value and the pointers callers
    // hold; one whose name has gone is destroyed, and pointers to it with it.
    const QString text = m_sql.Text();
    if (text == m_paramsText)
        return;
    const QStringList names = translateLocalSql(text).parameters;
    std::vector<std::unique_ptr<TParam>> params;
    for (const QString &name : names) {
        std::unique_ptr<TParam> param;
        // An entry already moved to the new list is null, so it has to be tested before its name
        // is read.
        for (auto &old : m_params)
            if (old && old->Name().compare(name, Qt::CaseInsensitive) == 0)
                param = std::move(old);
        params.push_back(param ? std::move(param) : std::make_unique<TParam>(name));
    }
    m_params = std::move(params);
    // Set last, so that a translation that throws leaves the old list paired with the old text.
    m_paramsText = text;
}

int TQuery::ParamCount() const
{
    refreshParams();
    return int(m_params.size());
}

TParam *TQuery::Params(int index) const
{
    refreshParams();
    if (index < 0 || index >= int(m_params.size()))
        DatabaseError(QStringLiteral("Indice de paramètre hors limites : %1").arg(index), this);
    return m_params[size_t(index)].get();
}

// Returns null for an unknown name, where ParamByName raises an error. The search ignores case, as
// refreshParams does when it matches old parameters.
TParam *TQuery::FindParam(const QString &name) const
{
    refreshParams();
    for (const auto &param : m_params)
        if (param->Name().compare(name, Qt::CaseInsensitive) == 0)
            return param.get();
    return nullptr;
}

TParam *TQuery::ParamByName(const QString &name) const
{
    TParam *param = FindParam(name);
    if (!param)
        DatabaseError(QStringLiteral("Paramètre '%1' non trouvé").arg(name), this);
    return param;
}

// --- running ------------------------------------------------------------------------------

void TQuery::run(Result *result)
{
    const QString text = m_sql.Text();
    if (text.trimmed().isEmpty())
        DatabaseError(QStringLiteral("La requête SQL est vide."), this);
    const LocalSqlStatement statement = translateLocalSql(text);
    refreshParams();

    // The code after each check counts on DatabaseError raising: it goes on as if the condition
    // had been met.
    const auto fail = [this](const QString &message) {
        DatabaseError(QStringLiteral("Erreur dans la requête SQL : %1").arg(message), this);
    };

    sqlite3 *rawDb = nullptr;
    const int openRc = sqlite3_open_v2(":memory:", &rawDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A failed open can still return a handle, which carries the error message and has to be
    // closed, so db takes it before the result is tested.
    Connection db(rawDb);
    if (openRc != SQLITE_OK)
        fail(QString::fromUtf8(db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(openRc)));
    const TSession *session = Sessions().FindSession(m_sessionName);
    const QStringList passwords = session ? session->Passwords() : QStringList();
    if (registerParadoxSqlModule(db.get(), m_databaseName, passwords) != SQLITE_OK || registerLocalSqlFunctions(db.get()) != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errmsg(db.get())));

    // The Paradox fields of each table, by the virtual table's name (case-folded).
    QHash<QString, QList<ParadoxField>> fieldsOf;
    for (const QString &table : statement.tables) {
        if (!isPlainTableName(table))
            fail(QStringLiteral("nom de table invalide « %1 »").arg(table));
        // arg() replaces both %1 at once: the quoted name is the virtual table's name and also the
        // argument that tells the module which table to read.
        const QByteArray create = QStringLiteral("CREATE VIRTUAL TABLE temp.%1 USING paradox(%1)")
                                      .arg(quotedSqlIdentifier(table))
                                      .toUtf8();
        char *error = nullptr;
        const int rc = sqlite3_exec(db.get(), create.constData(), nullptr, nullptr, &error);
        // SQLite allocated the message, so it must go back through sqlite3_free; the owner does
        // that even when fail raises.
        std::unique_ptr<char, decltype(&sqlite3_free)> errorText(error, &sqlite3_free);
        if (rc != SQLITE_OK)
            fail(QString::fromUtf8(errorText ? errorText.get() : sqlite3_errmsg(db.get())));
        // The field list is kept to give result columns their Paradox types later. Folding the
        // case lets the name SQLite reports match however the query spelled it.
        fieldsOf.insert(table.toCaseFolded(), ParadoxTable(m_databaseName, table, passwords).fields());
    }

    const QByteArray sql = statement.sql.toUtf8();
    sqlite3_stmt *rawStatement = nullptr;
    const char *tail = nullptr;
    const int prepareRc = sqlite3_prepare_v2(db.get(), sql.constData(), int(sql.size()), &rawStatement, &tail);
    Statement prepared(rawStatement);
    if (prepareRc != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errmsg(db.get())));
    // A text of nothing but comments compiles without error to no statement at all.
    if (!prepared)
        DatabaseError(QStringLiteral("La requête SQL est vide."), this);
    // SQLite compiles the first statement and points tail at what follows. Semicolons and blanks
    // may remain there; more text is an error, as it would otherwise be ignored without notice.
    if (tail && !QString::fromUtf8(tail).trimmed().remove(QLatin1Char(';')).trimmed().isEmpty())
        fail(QStringLiteral("une seule instruction est permise par requête"));
    // Tested before the first step, when the statement has not run yet.
    if (!sqlite3_stmt_readonly(prepared.get()))
        DatabaseError(QStringLiteral("Cette requête modifierait les données : une requête ne fait que lire, "
                                     "les modifications passent par les tables."),
                      this);

    for (int i = 0; i < statement.parameters.size(); ++i) {
        const TParam *param = FindParam(statement.parameters.at(i));
        // A parameter whose type is set but whose value is null passes and is bound as NULL; one
        // still at ftUnknown is refused.
        if (!param || param->DataType() == ftUnknown)
            DatabaseError(QStringLiteral("Valeur manquante pour le paramètre '%1'").arg(statement.parameters.at(i)), this);
        // SQLite numbers parameters from 1, hence i + 1.
        if (bind(prepared.get(), i + 1, *param) != SQLITE_OK)
            fail(QString::fromUtf8(sqlite3_errmsg(db.get())));
    }
    // Prepare() stops here: the text, the tables and the parameters have been checked, but no row
    // is read.
    if (!result) {
        m_prepared = true;
        return;
    }

    const int columnCount = sqlite3_column_count(prepared.get());
    result->columns.resize(size_t(columnCount));
    for (int c = 0; c < columnCount; ++c) {
        Result::Column &column = result->columns[size_t(c)];
        column.name = QString::fromUtf8(sqlite3_column_name(prepared.get(), c));
        // These are the names beneath an alias: for SELECT Nom AS N the column is called N and its
        // origin is Nom. An expression has neither, and its column stays marked as computed.
        const char *table = sqlite3_column_table_name(prepared.get(), c);
        const char *origin = sqlite3_column_origin_name(prepared.get(), c);
        if (!table || !origin)
            continue;
        const auto fields = fieldsOf.constFind(QString::fromUtf8(table).toCaseFolded());
        if (fields == fieldsOf.cend())
            continue;
        const QString originName = QString::fromUtf8(origin);
        for (const ParadoxField &field : *fields) {
            if (field.name.compare(originName, Qt::CaseInsensitive) == 0) {
                column.type = fieldTypeOf(field);
                // Only text columns carry a size here; for the other types it stays 0.
                column.size = field.type == ParadoxFieldType::Alpha ? field.size : 0;
                column.fromField = true;
                break;
            }
        }
    }

    int rc;
    // The rows have to be copied out now, since the statement and its database are destroyed when
    // this function ends.
    while ((rc = sqlite3_step(prepared.get())) == SQLITE_ROW) {
        std::vector<Variant> row;
        row.reserve(size_t(columnCount));
        for (int c = 0; c < columnCount; ++c) {
            const Result::Column &column = result->columns[size_t(c)];
            row.push_back(column.fromField ? storedValue(prepared.get(), c, column.type) : computedValue(prepared.get(), c));
        }
        result->rows.push_back(std::move(row));
    }
    // The loop also ends on an error halfway, and then the rows already read are given up with the
    // rest.
    if (rc != SQLITE_DONE)
        fail(QString::fromUtf8(sqlite3_errmsg(db.get())));
    m_prepared = true;

    // Computed columns: integer, float or string after what they hold.
    for (int c = 0; c < columnCount; ++c) {
        Result::Column &column = result->columns[size_t(c)];
        if (column.fromField)
            continue;
        // SQLite types each value by itself, so one computed column can mix integers, floats and
        // text, while a field needs a single type.
        bool anyText = false;
        bool anyFloat = false;
        bool anyInteger = false;
        int width = 1;
        for (const auto &row : result->rows) {
            const Variant &value = row[size_t(c)];
            anyText = anyText || value.type() == VarType::String;
            anyFloat = anyFloat || value.type() == VarType::Extended;
            anyInteger = anyInteger || value.type() == VarType::Integer;
            if (value.type() == VarType::String)
                width = std::max(width, int(value.toString().size()));
        }
        // Text wins over float, and float over integer: 1, 2.5 and a null make a float column. A
        // column with nothing but nulls, or no rows, becomes a string of size 1.
        column.type = anyText ? ftString : anyFloat ? ftFloat : anyInteger ? ftInteger : ftString;
        column.size = column.type == ftString ? width : 0;
        // Brings the values to the type just chosen, so the integer 1 in a float column becomes
        // 1.0. Nulls stay null.
        for (auto &row : result->rows) {
            Variant &value = row[size_t(c)];
            if (value.isNull())
                continue;
            if (column.type == ftString && value.type() != VarType::String)
                value = Variant(value.toString());
            else if (column.type == ftFloat && value.type() == VarType::Integer)
                value = Variant(value.toDouble());
        }
    }
}

void TQuery::Prepare()
{
    run(nullptr);
}

// Reads the rows and drops them. A statement that would change data is refused by run() here just
// as on opening.
void TQuery::ExecSQL()
{
    Result result;
    run(&result);
}

// --- the cursor ----------------------------------------------------------------------------

void TQuery::InternalOpen()
{
    // The result is local, so if run() raises, the field definitions and m_rows are still as they
    // were.
    Result result;
    run(&result);
    FieldDefs().Clear();
    QStringList names;
    for (const Result::Column &column : result.columns) {
        QString name = column.name;
        // Field names must differ without regard to case: columns Id, ID and id become Id, ID_1
        // and id_2.
        for (int n = 1; names.contains(name, Qt::CaseInsensitive); ++n)
            name = column.name + QLatin1Char('_') + QString::number(n);
        names << name;
        // The definitions must be added in column order, since readRecord takes FieldNo() - 1 as
        // the column's index.
        FieldDefs().Add(name, column.type, column.size);
    }
    m_rows = std::move(result.rows);
    // -1 stands before the first row, so the first gmNext gives row 0.
    m_position = -1;
    m_open = true;
}

void TQuery::InternalClose()
{
    m_open = false;
    m_rows.clear();
    // clear() alone keeps the vector's memory; this asks for it to be released.
    m_rows.shrink_to_fit();
    m_position = -1;
}

void TQuery::readRecord(int row, RecordBuffer &buffer) const
{
    const std::vector<Variant> &values = m_rows[size_t(row)];
    for (int i = 0; i < FieldCount(); ++i) {
        const TField *field = Fields(i);
        // A field's place in the data set may differ from its column, so i indexes the buffer and
        // FieldNo() the row. Fields of other kinds are skipped; calculateFields deals with the
        // calculated ones. The caller must have sized buffer.values beforehand.
        if (field->FieldKind() == fkData && field->FieldNo() >= 1 && field->FieldNo() <= int(values.size()))
            buffer.values[size_t(i)] = values[size_t(field->FieldNo() - 1)];
    }
    const std::int32_t id = row;
    // The bookmark is the row's index as four raw bytes, meaningful just for the result that is
    // open now.
    buffer.bookmark = TBookmark(reinterpret_cast<const char *>(&id), sizeof id);
}

// Checks the length and nothing more; an index out of range passes, so a caller with a bookmark
// from outside must compare it with m_rows itself.
bool TQuery::rowOf(const TBookmark &bookmark, int &row)
{
    std::int32_t id = 0;
    if (bookmark.size() != sizeof id)
        return false;
    std::memcpy(&id, bookmark.constData(), sizeof id);
    row = id;
    return true;
}

TGetResult TQuery::InternalGetRecord(RecordBuffer &buffer, TGetMode mode)
{
    // m_position runs from -1, before the first row, to count, after the last. Running off an end
    // parks it there, so that turning back gives the nearest row: after grEOF, gmPrior returns row
    // count - 1.
    const int count = int(m_rows.size());
    switch (mode) {
    case gmCurrent:
        if (m_position < 0 || m_position >= count)
            return grError;
        break;
    case gmNext:
        if (m_position >= count - 1) {
            m_position = count;
            return grEOF;
        }
        ++m_position;
        break;
    case gmPrior:
        if (m_position <= 0) {
            m_position = -1;
            return grBOF;
        }
        --m_position;
        break;
    }
    readRecord(m_position, buffer);
    return grOK;
}

void TQuery::InternalSetToRecord(const RecordBuffer &buffer)
{
    int row = 0;
    // A buffer without a bookmark of this kind leaves the position as it is.
    if (rowOf(buffer.bookmark, row))
        m_position = row;
}

void TQuery::InternalGotoBookmark(const TBookmark &bookmark)
{
    int row = 0;
    // Such a bookmark may come from an earlier, longer result, so the range is checked before
    // m_position takes it.
    if (!rowOf(bookmark, row) || row < 0 || row >= int(m_rows.size()))
        DatabaseError(DataMessages::RecordNotFound, this);
    m_position = row;
}

void TQuery::InternalPost()
{
    DatabaseError(QStringLiteral("Le résultat d'une requête est en lecture seule."), this);
}

void TQuery::InternalDelete()
{
    DatabaseError(QStringLiteral("Le résultat d'une requête est en lecture seule."), this);
}

// --- counts and positions ----------------------------------------------------------------------

int TQuery::RecordCount() const
{
    CheckActive();
    if (!hasFilter())
        return int(m_rows.size());
    // The cast is needed because calculateFields and recordAccepted are not const. A buffer of its
    // own lets the walk leave m_position and the active record alone.
    auto *self = const_cast<TQuery *>(this);
    RecordBuffer buffer;
    buffer.values.assign(bufferFieldCount(), Variant::Null());
    int count = 0;
    for (int row = 0; row < int(m_rows.size()); ++row) {
        readRecord(row, buffer);
        // Calculated fields come before the filter is applied, since it may refer to them. Each
        // call repeats this for all the rows.
        self->calculateFields(buffer);
        if (self->recordAccepted(buffer))
            ++count;
    }
    return count;
}

int TQuery::RecNo() const
{
    int row = 0;
    // Gives -1 when the query is closed or empty, or when the active record has no row bookmark.
    if (!Active() || IsEmpty() || !rowOf(activeBuffer().bookmark, row))
        return -1;
    if (!hasFilter())
        return row + 1;
    auto *self = const_cast<TQuery *>(this);
    RecordBuffer buffer;
    buffer.values.assign(bufferFieldCount(), Variant::Null());
    int seen = 0;
    // Counts the accepted rows up to and including the current one: if rows 1 and 4 pass the
    // filter, row 4 is record 2.
    for (int r = 0; r <= row; ++r) {
        readRecord(r, buffer);
        self->calculateFields(buffer);
        if (self->recordAccepted(buffer))
            ++seen;
    }
    return seen;
}

void TQuery::SetRecNo(int value)
{
    CheckBrowseMode();
    if (m_rows.empty())
        return;
    // std::clamp needs its lower bound not to exceed the upper one, which the test for an empty
    // result ensures.
    int target = std::clamp(value, 1, int(m_rows.size())) - 1;
    if (hasFilter()) {
        RecordBuffer buffer;
        buffer.values.assign(bufferFieldCount(), Variant::Null());
        int seen = 0;
        target = -1;
        // Stops at the value-th accepted row. A value beyond their number lands on the last
        // accepted one; with 0 or less the loop is not entered, and the cursor stays where it is.
        for (int r = 0; r < int(m_rows.size()) && seen < value; ++r) {
            readRecord(r, buffer);
            calculateFields(buffer);
            if (recordAccepted(buffer)) {
                ++seen;
                target = r;
            }
        }
        if (target < 0)
            return;
    }
    // Comes before m_position changes, so that an exception raised there leaves the cursor in
    // place. Resync then reloads the records around the new position before the after-scroll step.
    DoBeforeScroll();
    m_position = target;
    Resync(true, true);
    DoAfterScroll();
}

bool TQuery::BookmarkValid(const TBookmark &bookmark) const
{
    int row = 0;
    return m_open && rowOf(bookmark, row) && row >= 0 && row < int(m_rows.size());
}

int TQuery::CompareBookmarks(const TBookmark &a, const TBookmark &b) const
{
    int ra = 0;
    int rb = 0;
    // A bookmark that is not four bytes long, such as an empty one, is left to the base class. For
    // the others the row indexes follow the order of the result.
    if (!rowOf(a, ra) || !rowOf(b, rb))
        return TDataSet::CompareBookmarks(a, b);
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}
