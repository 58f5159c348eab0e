#pragma once
// The .MB file of a table: memo, formatted memo, blob, OLE and graphic data
// that does not fit in the record's leader. Loaded whole on first use.
#include "ParadoxField.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class ParadoxBlobFile
{
public:
    // path may name a missing file: the error comes when a value needs it.
    ParadoxBlobFile(const QString &path, std::uint32_t encryption);

    // The value of a blob field from its bytes in the record (the leading
    // data, then a 10-byte pointer: offset, length, modification number).
    // Empty for a null value. Raises EDatabaseError naming the .MB file when
    // it is missing or its blocks do not hold what the leader says.
    QByteArray read(const ParadoxField &field, const unsigned char *leader);

    const QString &fileName() const { return m_path; }
    // The file is read again at the next value (after it was written).
    void forget()
    {
        m_loaded = false;
        m_bytes.clear();
    }

private:
    void load();
    [[noreturn]] void fail(const QString &reason) const;

    QString m_path;
    std::uint32_t m_encryption;
    bool m_loaded = false;
    QByteArray m_bytes;
};
