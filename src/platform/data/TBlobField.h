#pragma once
// Binary field. Bytes are held one per character (Latin-1 mapping of the
// bytes, no code page involved); AsBytes gives them back. Its text is
// "(BLOB)" when it holds data, "(Blob)" when empty.
#include "TField.h"

#include <QByteArray>

class TBlobField : public TField
{
public:
    TBlobField() : TField(ftBlob) {}

    QByteArray AsBytes() const { return GetAsString().toLatin1(); }
    void SetAsBytes(const QByteArray &bytes) { SetAsStringValue(QString::fromLatin1(bytes)); }

protected:
    explicit TBlobField(TFieldType type) : TField(type) {}

    QString GetAsString() const override;
    void SetAsStringValue(const QString &value) override;
    QString GetText(bool displayText) const override;
};
