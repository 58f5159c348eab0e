// TTable's master/detail link: the detail's rows are a key range on its
// current index, set from the master's row whenever that row changes.
#include "TTable.h"

#include "ParadoxTable.h"
#include "ParadoxValueCodec.h"
#include "TTableMasterLink.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"

TDataSource *TTable::MasterSource() const
{
    return m_masterLink ? m_masterLink->DataSource() : nullptr;
}

void TTable::SetMasterSource(TDataSource *source)
{
    if (source && source->DataSet() == this)
        DatabaseError(QStringLiteral("Une table ne peut pas être sa propre table maître"), this);
    if (!m_masterLink)
        m_masterLink = std::make_unique<TTableMasterLink>([this] { masterChanged(); });
    m_masterLink->SetDataSource(source);
    masterChanged();
}

void TTable::SetMasterFields(const QString &fieldNames)
{
    m_masterFields = fieldNames;
    masterChanged();
}

bool TTable::setMasterRange()
{
    TDataSet *master = m_masterLink ? m_masterLink->DataSet() : nullptr;
    if (!master || !m_masterLink->Active() || m_masterFields.trimmed().isEmpty()) {
        m_masterKey.clear();
        return false;
    }
    QStringList names;
    for (const QString &name : m_masterFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        names << name.trimmed();
    if (names.size() > int(m_keyFields.size()))
        DatabaseError(QStringLiteral("Les champs maîtres « %1 » dépassent l'index de la table « %2 »")
                          .arg(m_masterFields, m_tableName),
                      this);
    std::vector<QByteArray> key;
    for (int i = 0; i < names.size(); ++i) {
        const Variant value = master->FieldByName(names.at(i))->AsVariant();
        key.push_back(ParadoxValueCodec::encode(m_table->fields().at(m_keyFields[size_t(i)]), value, m_table->codePage()));
    }
    setKeyBytes(m_keys[KeyRangeStart], key);
    setKeyBytes(m_keys[KeyRangeEnd], key);
    m_masterKey = std::move(key);
    setRangeActive(true);
    return true;
}

void TTable::masterChanged()
{
    if (!Active() || !m_masterLink)
        return;
    const std::vector<QByteArray> before = m_masterKey;
    const bool hadRange = !before.empty();
    CheckBrowseMode();
    if (!setMasterRange()) {
        if (hadRange) {
            setRangeActive(false);
            First();
        }
        return;
    }
    if (!hadRange || m_masterKey != before)
        First();
}
