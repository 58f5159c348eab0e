#include "ParadoxSqlModule.h"
#include "SqlIdentifier.h"

#include "LocalSqlCollation.h"
#include "ParadoxTable.h"
#include "platform/rtl/IsoDateTimeText.h"
#include "platform/rtl/Exception.h"

#include <sqlite3.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The folder a registration serves, and the passwords that open its
// protected tables; owned by SQLite through the module's destructor.
struct ModuleContext
{
    QString folder;
    QStringList passwords;
};

// One virtual table: SQLite's base first, then the file reader it answers from.
struct ParadoxVtab
{
    sqlite3_vtab base;
    std::unique_ptr<ParadoxTable> table;
    int indexableKeyFields = 0; // leading key fields whose equality the key index answers
};

// One scan: either every record in file order, or the records of one key.
struct ParadoxCursor
{
    sqlite3_vtab_cursor base;
    bool byKey = false;
    std::vector<int> records; // when byKey
    size_t position = 0;
};

ParadoxVtab *vtabOf(sqlite3_vtab_cursor *cursor)
{
    return reinterpret_cast<ParadoxVtab *>(cursor->pVtab);
}

ParadoxCursor *cursorOf(sqlite3_vtab_cursor *cursor)
{
    return reinterpret_cast<ParadoxCursor *>(cursor);
}

int failWith(sqlite3_vtab *vtab, const QString &message)
{
    sqlite3_free(vtab->zErrMsg);
    vtab->zErrMsg = sqlite3_mprintf("%s", message.toUtf8().constData());
    return SQLITE_ERROR;
}

const char *sqlType(const ParadoxField &field)
{
    switch (field.type) {
    case ParadoxFieldType::Short:
    case ParadoxFieldType::Long:
    case ParadoxFieldType::AutoInc:
    case ParadoxFieldType::Logical:
        return "INTEGER";
    case ParadoxFieldType::Number:
    case ParadoxFieldType::Money:
    case ParadoxFieldType::Bcd:
        return "REAL";
    default:
        return field.isBinary() ? "BLOB" : "TEXT";
    }
}

// Fields whose values are the table's text, compared as its keys are.
bool isText(const ParadoxField &field)
{
    return field.type == ParadoxFieldType::Alpha || field.type == ParadoxFieldType::Memo
        || field.type == ParadoxFieldType::FormattedMemo;
}

// Key types whose SQL values map to the stored bytes without loss of a match.
bool isIndexable(const ParadoxField &field)
{
    switch (field.type) {
    case ParadoxFieldType::Alpha:
    case ParadoxFieldType::Short:
    case ParadoxFieldType::Long:
    case ParadoxFieldType::AutoInc:
    case ParadoxFieldType::Number:
    case ParadoxFieldType::Money:
        return true;
    default:
        return false;
    }
}

// xCreate and xConnect: argv[3] names the table in the registered folder.
// SQLite expects the schema declared and *ppVtab set, or an error in *pzErr.
int connect(sqlite3 *db, void *aux, int argc, const char *const *argv, sqlite3_vtab **ppVtab, char **pzErr)
{
    try {
        if (argc != 4) {
            *pzErr = sqlite3_mprintf("paradox : le nom d'une table est attendu");
            return SQLITE_ERROR;
        }
        QString name = QString::fromUtf8(argv[3]).trimmed();
        if (name.size() >= 2 && (name.front() == QLatin1Char('\'') || name.front() == QLatin1Char('"'))
            && name.back() == name.front())
            name = name.mid(1, name.size() - 2);
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
            || name.startsWith(QLatin1Char('.'))) {
            *pzErr = sqlite3_mprintf("paradox : nom de table invalide « %s »", name.toUtf8().constData());
            return SQLITE_ERROR;
        }
        auto vtab = std::make_unique<ParadoxVtab>();
        vtab->base = {};
        const auto *context = static_cast<ModuleContext *>(aux);
        vtab->table = std::make_unique<ParadoxTable>(context->folder, name, context->passwords);
        QStringList columns;
        const QString collation = localSqlCollationName(vtab->table->codePage());
        for (const ParadoxField &field : vtab->table->fields()) {
            QString column = quotedSqlIdentifier(field.name) + QLatin1Char(' ') + QLatin1String(sqlType(field));
            if (isText(field))
                column += QStringLiteral(" COLLATE ") + collation;
            columns << column;
        }
        const int keyFields = vtab->table->header().keyFieldCount;
        while (vtab->indexableKeyFields < keyFields && isIndexable(vtab->table->fields().at(vtab->indexableKeyFields)))
            ++vtab->indexableKeyFields;
        const QByteArray schema = QStringLiteral("CREATE TABLE x(%1)").arg(columns.join(QLatin1String(", "))).toUtf8();
        const int rc = sqlite3_declare_vtab(db, schema.constData());
        if (rc != SQLITE_OK)
            return rc;
        *ppVtab = &vtab.release()->base;
        return SQLITE_OK;
    } catch (const Exception &e) {
        *pzErr = sqlite3_mprintf("%s", e.Message().toUtf8().constData());
    } catch (const std::exception &e) {
        *pzErr = sqlite3_mprintf("%s", e.what());
    }
    return SQLITE_ERROR;
}

// xDisconnect and xDestroy: the file stays; only our memory goes.
int disconnect(sqlite3_vtab *vtab)
{
    delete reinterpret_cast<ParadoxVtab *>(vtab);
    return SQLITE_OK;
}

// xBestIndex: use equality constraints on the longest run of leading key
// fields. idxNum is how many; their values come to xFilter in key order.
// SQLite still checks every constraint itself (omit stays 0).
int bestIndex(sqlite3_vtab *base, sqlite3_index_info *info)
{
    const auto *vtab = reinterpret_cast<ParadoxVtab *>(base);
    int used = 0;
    for (int field = 0; field < vtab->indexableKeyFields; ++field) {
        int found = -1;
        for (int c = 0; c < info->nConstraint && found < 0; ++c) {
            const auto &constraint = info->aConstraint[c];
            if (constraint.usable && constraint.iColumn == field && constraint.op == SQLITE_INDEX_CONSTRAINT_EQ)
                found = c;
        }
        if (found < 0)
            break;
        info->aConstraintUsage[found].argvIndex = ++used;
    }
    const double rows = double(std::max(1, vtab->table->recordCount()));
    info->idxNum = used;
    if (used == 0) {
        info->estimatedCost = rows;
        info->estimatedRows = sqlite3_int64(rows);
    } else {
        const bool unique = used == vtab->table->header().keyFieldCount;
        info->estimatedCost = unique ? 1.0 : 1.0 + rows / (10.0 * used);
        info->estimatedRows = unique ? 1 : sqlite3_int64(1 + rows / (10.0 * used));
        if (unique)
            info->idxFlags |= SQLITE_INDEX_SCAN_UNIQUE;
    }
    return SQLITE_OK;
}

// xOpen: a cursor before its first xFilter.
int open(sqlite3_vtab *, sqlite3_vtab_cursor **ppCursor)
{
    auto *cursor = new ParadoxCursor();
    cursor->base = {};
    *ppCursor = &cursor->base;
    return SQLITE_OK;
}

// xClose.
int close(sqlite3_vtab_cursor *cursor)
{
    delete cursorOf(cursor);
    return SQLITE_OK;
}

// xFilter: start a scan; with idxNum > 0, argv holds the key values.
int filter(sqlite3_vtab_cursor *base, int idxNum, const char *, int argc, sqlite3_value **argv)
{
    ParadoxCursor *cursor = cursorOf(base);
    ParadoxVtab *vtab = vtabOf(base);
    cursor->position = 0;
    cursor->records.clear();
    cursor->byKey = idxNum > 0;
    if (!cursor->byKey)
        return SQLITE_OK;
    try {
        QList<Variant> key;
        for (int i = 0; i < argc && i < idxNum; ++i) {
            switch (sqlite3_value_type(argv[i])) {
            case SQLITE_INTEGER:
                key << Variant(std::int64_t(sqlite3_value_int64(argv[i])));
                break;
            case SQLITE_FLOAT: {
                const double v = sqlite3_value_double(argv[i]);
                const ParadoxFieldType type = vtab->table->fields().at(i).type;
                // A fraction never equals a whole-number field.
                if (type != ParadoxFieldType::Number && type != ParadoxFieldType::Money && v != std::floor(v))
                    return SQLITE_OK;
                key << Variant(v);
                break;
            }
            case SQLITE_TEXT:
                key << Variant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[i])),
                                                 sqlite3_value_bytes(argv[i])));
                break;
            default: // = NULL matches nothing; blobs never equal text or numbers
                return SQLITE_OK;
            }
        }
        cursor->records = vtab->table->findKeyRecords(key);
        return SQLITE_OK;
    } catch (const Exception &) {
        // A value the key field cannot hold (text for a number): fall back to
        // a full scan and let SQLite compare.
        cursor->byKey = false;
        return SQLITE_OK;
    } catch (const std::exception &e) {
        return failWith(&vtab->base, QString::fromUtf8(e.what()));
    }
}

// xNext.
int next(sqlite3_vtab_cursor *cursor)
{
    ++cursorOf(cursor)->position;
    return SQLITE_OK;
}

// xEof: true once the scan is past its last record.
int eof(sqlite3_vtab_cursor *base)
{
    const ParadoxCursor *cursor = cursorOf(base);
    if (cursor->byKey)
        return cursor->position >= cursor->records.size();
    return cursor->position >= size_t(vtabOf(base)->table->recordCount());
}

int recordOf(sqlite3_vtab_cursor *base)
{
    const ParadoxCursor *cursor = cursorOf(base);
    return cursor->byKey ? cursor->records[cursor->position] : int(cursor->position);
}

// xColumn: the value of column i of the current record, or an error.
int column(sqlite3_vtab_cursor *base, sqlite3_context *context, int i)
{
    try {
        const ParadoxTable &table = *vtabOf(base)->table;
        const int record = recordOf(base);
        const ParadoxField &field = table.fields().at(i);
        if (table.isNull(record, i)) {
            sqlite3_result_null(context);
        } else if (field.isBinary()) {
            const QByteArray bytes = table.rawValue(record, i);
            sqlite3_result_blob64(context, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        } else {
            const Variant value = table.value(record, i);
            switch (value.type()) {
            case VarType::Boolean:
            case VarType::Integer:
                sqlite3_result_int64(context, value.toInt64());
                break;
            case VarType::Extended:
            case VarType::Currency:
                sqlite3_result_double(context, value.toDouble());
                break;
            case VarType::Date: {
                char text[IsoDateTimeMaxLength];
                const char *end = writeIsoDateTime(text, value.toDateTime(), field.dateTimePart());
                sqlite3_result_text(context, text, int(end - text), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = value.toString().toUtf8();
                sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        return SQLITE_OK;
    } catch (const Exception &e) {
        sqlite3_result_error(context, e.Message().toUtf8().constData(), -1);
    } catch (const std::exception &e) {
        sqlite3_result_error(context, e.what(), -1);
    }
    return SQLITE_ERROR;
}

// xRowid: the record number.
int rowid(sqlite3_vtab_cursor *cursor, sqlite3_int64 *pRowid)
{
    *pRowid = recordOf(cursor);
    return SQLITE_OK;
}

const sqlite3_module ParadoxModule = {
    0,          // iVersion
    connect,    // xCreate
    connect,    // xConnect
    bestIndex,  // xBestIndex
    disconnect, // xDisconnect
    disconnect, // xDestroy
    open,       // xOpen
    close,      // xClose
    filter,     // xFilter
    next,       // xNext
    eof,        // xEof
    column,     // xColumn
    rowid,      // xRowid
    nullptr,    // xUpdate: read-only
    nullptr,    // xBegin
    nullptr,    // xSync
    nullptr,    // xCommit
    nullptr,    // xRollback
    nullptr,    // xFindFunction
    nullptr,    // xRename
    nullptr,    // xSavepoint
    nullptr,    // xRelease
    nullptr,    // xRollbackTo
    nullptr,    // xShadowName
#if SQLITE_VERSION_NUMBER >= 3044000
    nullptr,    // xIntegrity
#endif
};

} // namespace

int registerParadoxSqlModule(sqlite3 *db, const QString &folder, const QStringList &passwords)
{
    const int rc = registerLocalSqlCollations(db);
    if (rc != SQLITE_OK)
        return rc;
    return sqlite3_create_module_v2(db, "paradox", &ParadoxModule, new ModuleContext{folder, passwords},
                                    [](void *context) { delete static_cast<ModuleContext *>(context); });
}
