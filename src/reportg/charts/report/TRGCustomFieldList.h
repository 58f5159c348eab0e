#pragma once
// The field list of a value source: entries whose text is a field's
// reference name and whose object is the field it resolved to, or none.
// Each entry with a field holds one counted reference of it (RefCount),
// taken when it is set and given back when the entry changes, goes or the
// list is freed; an entry whose field goes away first just loses it.
// Streams keep the texts ("Strings"); the fields are resolved after
// loading.
#include "platform/component/Persistent.h"
#include "platform/component/PropertyPublisher.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TRGCustomField;
class TRGFieldReference;

class TRGCustomFieldList : public TPersistent
{
    DECLARE_CLASS(TRGCustomFieldList, TPersistent)
public:
    // The entry "Strings", written when there is an entry.
    static void PublishProperties(TPropertyPublisher<TRGCustomFieldList> &p);

    TRGCustomFieldList();
    ~TRGCustomFieldList() override;

    int Count() const { return int(m_entries.size()); }
    // Raise EListError out of range.
    QString Strings(int index) const;
    void SetStrings(int index, const QString &text);
    // The field the entry resolved to; null when none.
    TRGCustomField *Objects(int index) const;
    // Counts field; the former field of the entry is given back.
    void SetObjects(int index, TRGCustomField *field);
    QStringList Texts() const;
    // Entries without fields; the former fields are given back.
    void SetTexts(const QStringList &texts);
    int Add(const QString &text, TRGCustomField *field = nullptr);
    void Delete(int index);
    void Clear();
    // Case-insensitive; -1 when none.
    int IndexOf(const QString &text) const;

    // Texts and fields, each field counted again.
    void Assign(const TPersistent *source) override;

private:
    struct Entry
    {
        QString text;
        std::unique_ptr<TRGFieldReference> field;
    };
    const Entry &at(int index) const;

    std::vector<Entry> m_entries;
};
