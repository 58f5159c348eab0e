#include "kdDB.h"

#include "kordan/app/EKDAppli.h"
#include "kordan/app/kdAppli.h"
#include "platform/data/TBooleanField.h"
#include "platform/data/TField.h"
#include "platform/data/TFloatField.h"
#include "platform/data/TIntegerField.h"
#include "platform/data/TStringField.h"
#include "platform/rtl/Exceptions.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

// --- TKDDataObject -----------------------------------------------------------------

TKDDataObject::~TKDDataObject()
{
    while (!m_sources.empty())
        m_sources.back()->SetDataSet(nullptr);
}

void TKDDataObject::AddDataSource(TKDDataSource *source)
{
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void TKDDataObject::RemoveDataSource(TKDDataSource *source)
{
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

// A handler that raises stops the broadcast; the exception reaches the
// dataset operation. Sources and listeners that leave meanwhile are skipped.
void TKDDataObject::broadcastToSources(int code, TDataSet *dataSet)
{
    const std::vector<TKDDataSource *> sources = m_sources;
    for (auto s = sources.rbegin(); s != sources.rend(); ++s) {
        if (std::find(m_sources.begin(), m_sources.end(), *s) == m_sources.end())
            continue;
        const std::vector<TKDDataInfo *> listeners = (*s)->Listeners();
        for (auto l = listeners.rbegin(); l != listeners.rend(); ++l) {
            const auto &current = (*s)->Listeners();
            if (std::find(current.begin(), current.end(), *l) == current.end())
                continue;
            const TKDDataInfo::TDataSetNotifyEvent &handler = (*l)->DataSetEvent(code);
            if (handler)
                handler(dataSet);
        }
    }
}

// --- framework datasets -----------------------------------------------------------------

TKDClientDataSet::~TKDClientDataSet()
{
    destroying();
    while (!DataObject().DataSources().empty())
        DataObject().DataSources().back()->SetDataSet(nullptr);
}

void TKDClientDataSet::DoDataSetEvent(TDataSetEventKind kind)
{
    m_broadcast.Run(kind, [this, kind] { callDataSetHandler(kind); });
}

TKDCustomMemTable::~TKDCustomMemTable()
{
    destroying();
    while (!DataObject().DataSources().empty())
        DataObject().DataSources().back()->SetDataSet(nullptr);
}

void TKDCustomMemTable::DoDataSetEvent(TDataSetEventKind kind)
{
    m_broadcast.Run(kind, [this, kind] { callDataSetHandler(kind); });
}

// --- TKDDataSource ---------------------------------------------------------------------------

TKDDataSource::~TKDDataSource()
{
    SetDataSet(nullptr);
    while (!m_listeners.empty())
        RemoveListener(m_listeners.back());
}

IKDDataSetBroadcaster *TKDDataSource::broadcaster() const
{
    return dynamic_cast<IKDDataSetBroadcaster *>(DataSet());
}

void TKDDataSource::SetDataSet(TDataSet *dataSet)
{
    if (IKDDataSetBroadcaster *current = broadcaster())
        current->DataObject().RemoveDataSource(this);
    TDataSource::SetDataSet(dataSet);
    try {
        VerifyDataSetClass();
    } catch (...) {
        TDataSource::SetDataSet(nullptr);
        throw;
    }
    if (IKDDataSetBroadcaster *next = broadcaster())
        next->DataObject().AddDataSource(this);
}

void TKDDataSource::VerifyDataSetClass()
{
    if (!DataSet() || m_listeners.empty())
        return;
    const IKDDataSetBroadcaster *b = broadcaster();
    if (!b || !b->AcceptsListeners())
        throw EKDDB::CreateRes(1017, QStringLiteral("TKDDataSource.VerifyDataSetClass"), 10);
}

bool TKDDataSource::IsInNewRecord() const
{
    const IKDDataSetBroadcaster *b = broadcaster();
    return b && b->IsInNewRecord();
}

void TKDDataSource::AddListener(TKDDataInfo *info)
{
    m_listeners.push_back(info);
    try {
        VerifyDataSetClass();
    } catch (...) {
        m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), info), m_listeners.end());
        info->m_dataSource = nullptr;
        throw;
    }
    info->m_dataSource = this;
}

void TKDDataSource::RemoveListener(TKDDataInfo *info)
{
    info->m_dataSource = nullptr;
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), info), m_listeners.end());
}

void TKDDataSource::DoStateChange()
{
    const std::vector<TKDDataInfo *> listeners = m_listeners;
    for (auto l = listeners.rbegin(); l != listeners.rend(); ++l)
        if ((*l)->OnStateChange)
            (*l)->OnStateChange(this);
    TDataSource::DoStateChange();
}

void TKDDataSource::DoDataChange(TField *field)
{
    const std::vector<TKDDataInfo *> listeners = m_listeners;
    for (auto l = listeners.rbegin(); l != listeners.rend(); ++l)
        if ((*l)->OnDataChange)
            (*l)->OnDataChange(this, field);
    TDataSource::DoDataChange(field);
}

void TKDDataSource::DoUpdateData()
{
    const std::vector<TKDDataInfo *> listeners = m_listeners;
    for (auto l = listeners.rbegin(); l != listeners.rend(); ++l)
        if ((*l)->OnUpdateData)
            (*l)->OnUpdateData(this);
    TDataSource::DoUpdateData();
}

void TKDDataSource::DoUserAction()
{
    m_continue = true;
    if (OnUserAction)
        OnUserAction(this);
    const std::vector<TKDDataInfo *> listeners = m_listeners;
    for (auto l = listeners.rbegin(); l != listeners.rend(); ++l)
        if ((*l)->OnUserAction)
            (*l)->OnUserAction(this);
}

void TKDDataSource::userAction(int code)
{
    m_lastUserAction = code;
    DoUserAction();
    if (!m_continue || !DataSet())
        return;
    TDataSet *ds = DataSet();
    switch (code) {
    case 1: ds->Cancel(); break;
    case 2: ds->Delete(); break;
    case 3: ds->Edit(); break;
    case 4: ds->First(); break;
    case 5: ds->Insert(); break;
    case 6: ds->Last(); break;
    case 7: ds->Next(); break;
    case 8: ds->Post(); break;
    case 9: ds->Prior(); break;
    case 10: ds->Refresh(); break;
    default: break;
    }
}

// --- TKDDataInfo -------------------------------------------------------------------------------

TKDDataInfo::~TKDDataInfo()
{
    if (m_dataSource)
        m_dataSource->RemoveListener(this);
}

void TKDDataInfo::SetDataSource(TKDDataSource *source)
{
    if (m_dataSource == source)
        return;
    if (m_dataSource)
        m_dataSource->RemoveListener(this);
    if (source)
        source->AddListener(this);
}

TDataSet *TKDDataInfo::GetDataSet() const
{
    return m_dataSource ? m_dataSource->DataSet() : nullptr;
}

const TKDDataInfo::TDataSetNotifyEvent &TKDDataInfo::DataSetEvent(int code) const
{
    const TDataSetNotifyEvent *events[kdDataSetEventCount] = {
        &AfterCancel, &AfterClose, &AfterDelete, &AfterEdit, &AfterInsert, &AfterOpen, &AfterPost,
        &AfterScroll, &BeforeCancel, &BeforeClose, &BeforeDelete, &BeforeEdit, &BeforeInsert, &BeforeOpen,
        &BeforePost, &BeforeScroll, &OnCalcFields, &OnNewRecord};
    return *events[code];
}

// --- dataset helpers ---------------------------------------------------------------------------

namespace {
// Messages 2150 and 2151 of the application; the plain letters without one.
QString textYes() { return g_Appli ? g_Appli->GetMessage(2150) : QStringLiteral("O"); }
QString textNo() { return g_Appli ? g_Appli->GetMessage(2151) : QStringLiteral("N"); }
} // namespace

bool kdFieldAsBoolean(TField *field)
{
    if (dynamic_cast<TBooleanField *>(field))
        return field->AsBoolean();
    if (dynamic_cast<TIntegerField *>(field))
        return field->AsInteger() != 0;
    if (dynamic_cast<TFloatField *>(field))
        return field->AsFloat() != 0;
    if (dynamic_cast<TStringField *>(field))
        return field->AsString().toUpper() == textYes();
    return false;
}

void kdSetFieldBoolean(TField *field, bool value)
{
    if (dynamic_cast<TBooleanField *>(field))
        field->SetAsBoolean(value);
    else if (dynamic_cast<TIntegerField *>(field))
        field->SetAsInteger(value ? 1 : 0);
    else if (dynamic_cast<TFloatField *>(field))
        field->SetAsFloat(value ? 1.0 : 0.0);
    else if (dynamic_cast<TStringField *>(field))
        field->SetAsString(value ? textYes() : textNo());
}

int kdCompareBookmarks(TDataSet *dataSet, const TBookmark &bookmark1, const TBookmark &bookmark2)
{
    if (bookmark1.isEmpty() && bookmark2.isEmpty())
        return 0;
    if (bookmark2.isEmpty())
        return -1;
    if (bookmark1.isEmpty())
        return 1;
    return dataSet->CompareBookmarks(bookmark1, bookmark2);
}

void kdDataSetToText(TDataSet *dataSet, bool all, const std::vector<TBookmark> &bookmarks,
                     const QString &fieldNames, const QString &newLineReplacement, bool useDisplayText,
                     QString &text)
{
    text.clear();
    if (!dataSet)
        return;
    const QString crlf = QStringLiteral("\r\n");
    dataSet->DisableControls();
    const TBookmark mark = dataSet->GetBookmark();
    const auto restore = [&] {
        if (dataSet->Active())
            dataSet->GotoBookmark(mark);
        dataSet->EnableControls();
    };
    try {
        std::vector<TField *> columns;
        if (fieldNames.isEmpty()) {
            for (int i = 0; i < dataSet->FieldCount(); ++i)
                columns.push_back(dataSet->Fields(i));
        } else {
            for (const QString &name : fieldNames.toUpper().split(QLatin1Char(',')))
                columns.push_back(dataSet->FieldByName(name.trimmed()));
        }
        if (dataSet->Active()) {
            dataSet->First();
            while (!dataSet->Eof()) {
                const TBookmark current = dataSet->GetBookmark();
                const bool listed = std::any_of(bookmarks.begin(), bookmarks.end(), [&](const TBookmark &b) {
                    return dataSet->CompareBookmarks(b, current) == 0;
                });
                if (all || listed) {
                    QStringList values;
                    for (TField *field : columns) {
                        QString value = useDisplayText ? field->DisplayText() : field->Text();
                        if (newLineReplacement != crlf)
                            value.replace(crlf, newLineReplacement);
                        values << value;
                    }
                    text += values.join(QLatin1Char('\t')) + crlf;
                }
                dataSet->Next();
            }
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void CopyRowsToClipboard(TDataSet *dataSet, bool all, const std::vector<TBookmark> &bookmarks,
                         const QString &fieldNames, const QString &newLineReplacement, bool useDisplayText)
{
    // A failure here is the user's to see, not a fault to trace.
    const TKDExceptionTraceSuspended suspended;
    try {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        QString text;
        kdDataSetToText(dataSet, all, bookmarks, fieldNames, newLineReplacement, useDisplayText, text);
        clipboard->setText(text);
    } catch (const Exception &e) {
        throw EKDWarning(e.Message());
    } catch (const std::exception &e) {
        throw EKDWarning(QString::fromLocal8Bit(e.what()));
    }
}

void TKDCustomMemTable::CopyToClipboard(bool all, const std::vector<TBookmark> &bookmarks, const QString &fieldNames,
                                        const QString &newLineReplacement, bool useDisplayText)
{
    CopyRowsToClipboard(this, all, bookmarks, fieldNames, newLineReplacement, useDisplayText);
}
