/*
 * Keeps field names paired with counted references to the fields they resolved to. Each entry owns
 * its own TRGFieldReference, so removing an entry releases its reference without further code.
 * Streams carry only the texts, which leaves the objects null after reading until the owner
 * resolves them.
 */
#include "TRGCustomFieldList.h"

#include "reportg/charts/model/ChartStringListEntry.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/model/fields/TRGFieldReference.h"
#include "reportg/model/base/RGOfClass.h"

void TRGCustomFieldList::PublishProperties(TPropertyPublisher<TRGCustomFieldList> &p)
{
    // Reading goes through SetTexts, which replaces the present entries instead of adding to them.
    p.entry(
        "Strings", [](TRGCustomFieldList *l, TReader &reader) { l->SetTexts(ReadStringListEntry(reader)); },
        [](const TRGCustomFieldList *l, TWriter &writer) { WriteStringListEntry(writer, l->Texts()); },
        [](const TRGCustomFieldList *l) { return l->Count() > 0; });
}

TRGCustomFieldList::TRGCustomFieldList() = default;

TRGCustomFieldList::~TRGCustomFieldList() = default;

const TRGCustomFieldList::Entry &TRGCustomFieldList::at(int index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError(QStringLiteral("Indice de liste hors limites (%1)").arg(index));
    return m_entries[size_t(index)];
}

QString TRGCustomFieldList::Strings(int index) const
{
    return at(index).text;
}

void TRGCustomFieldList::SetStrings(int index, const QString &text)
{
    // Called for its range check alone; it returns a const entry, so the write goes to m_entries
    // directly.
    at(index);
    m_entries[size_t(index)].text = text;
}

TRGCustomField *TRGCustomFieldList::Objects(int index) const
{
    return at(index).field->Field();
}

void TRGCustomFieldList::SetObjects(int index, TRGCustomField *field)
{
    at(index).field->Set(field);
}

QStringList TRGCustomFieldList::Texts() const
{
    QStringList texts;
    for (const Entry &entry : m_entries)
        texts << entry.text;
    return texts;
}

void TRGCustomFieldList::SetTexts(const QStringList &texts)
{
    Clear();
    for (const QString &text : texts)
        Add(text);
}

int TRGCustomFieldList::Add(const QString &text, TRGCustomField *field)
{
    // The reference object is created even when field is null, which is why Objects and SetObjects
    // use it without a test.
    Entry entry{text, std::make_unique<TRGFieldReference>(true)};
    entry.field->Set(field);
    m_entries.push_back(std::move(entry));
    return Count() - 1;
}

void TRGCustomFieldList::Delete(int index)
{
    at(index);
    m_entries.erase(m_entries.begin() + std::ptrdiff_t(index));
}

void TRGCustomFieldList::Clear()
{
    m_entries.clear();
}

// Gives the first match when several entries hold the same text.
int TRGCustomFieldList::IndexOf(const QString &text) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_entries[size_t(i)].text.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TRGCustomFieldList::Assign(const TPersistent *source)
{
    const auto *list = rgOfClass<TRGCustomFieldList>(source);
    if (!list) {
        TPersistent::Assign(source);
        return;
    }
    // Clear would empty the source before it is copied.
    if (list == this)
        return;
    Clear();
    // The copy gets a reference object of its own, so changing one list leaves the other's counts
    // alone.
    for (const Entry &entry : list->m_entries)
        Add(entry.text, entry.field->Field());
}
