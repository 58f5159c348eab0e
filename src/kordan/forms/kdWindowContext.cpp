#include "kdWindowContext.h"

#include "kdForm.h"
#include "kordan/app/kdAppli.h"
#include "platform/rtl/MemIniFile.h"
#include "platform/rtl/SysUtils.h"

#include <array>

namespace {

const QString kWindowContextSection = QStringLiteral("TKDManager");
const QString kMaximisedWindowEntry = QStringLiteral("0|0|0|0|2");

enum EntryField { FieldTop, FieldLeft, FieldHeight, FieldWidth, FieldState, FieldCount };

// The first five fields of entry; only those are looked at, however many there are.
std::array<int, FieldCount> entryFields(const QString &entry)
{
    std::array<int, FieldCount> fields{};
    qsizetype start = 0;
    int read = 0;
    while (read < FieldCount) {
        const qsizetype bar = entry.indexOf(u'|', start);
        int value = 0;
        if (!TryStrToInt(entry.mid(start, bar < 0 ? -1 : bar - start), value))
            value = 0;
        fields[size_t(read++)] = value;
        if (bar < 0)
            break;
        start = bar + 1;
    }
    for (int i = read; i < FieldCount; ++i)
        fields[size_t(i)] = fields[size_t(read - 1)];
    return fields;
}

} // namespace

void TKDWindowContextObject::PublishProperties(TPropertyPublisher<TKDWindowContextObject> &p)
{
    p.boolean("Active", &TKDWindowContextObject::Active, &TKDWindowContextObject::SetActive).byDefault(false);
    p.string("WindowID", &TKDWindowContextObject::WindowID, &TKDWindowContextObject::SetWindowID);
}

void TKDWindowContextObject::Assign(const TPersistent *source)
{
    const auto *other = dynamic_cast<const TKDWindowContextObject *>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    m_active = other->m_active;
    m_windowID = other->m_windowID;
}

TMemIniFile *TKDWindowContextObject::settings() const
{
    return m_form && g_Appli ? g_Appli->UserIni() : nullptr;
}

void TKDWindowContextObject::Restore()
{
    TMemIniFile *ini = settings();
    if (!ini || !ini->ValueExists(kWindowContextSection, m_windowID))
        return;
    const QString entry = ini->ReadString(kWindowContextSection, m_windowID, QString());
    if (entry.isEmpty())
        return;
    m_restored = true;
    const std::array<int, FieldCount> f = entryFields(entry);
    if (f[FieldState] == 2) {
        // The bounds kept are those of the last normal state, restored
        // when the window leaves the maximised one.
        if (f[FieldWidth] != 0 && f[FieldHeight] != 0)
            m_form->setGeometry(f[FieldLeft], f[FieldTop], f[FieldWidth], f[FieldHeight]);
        else
            m_form->move(0, 0);
        m_form->setWindowState((m_form->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    } else {
        m_form->setGeometry(f[FieldLeft], f[FieldTop], f[FieldWidth], f[FieldHeight]);
        m_form->setWindowState(m_form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    }
}

void TKDWindowContextObject::Save()
{
    TMemIniFile *ini = settings();
    if (!ini)
        return;
    const Qt::WindowStates state = m_form->windowState();
    if (state & Qt::WindowMinimized)
        return;
    QString entry;
    if (state & Qt::WindowMaximized) {
        entry = ini->ReadString(kWindowContextSection, m_windowID, QString());
        if (entry.isEmpty())
            entry = kMaximisedWindowEntry;
        entry[entry.size() - 1] = u'2';
    } else {
        const QRect bounds = m_form->geometry();
        entry = QStringLiteral("%1|%2|%3|%4|1").arg(bounds.y()).arg(bounds.x()).arg(bounds.height()).arg(bounds.width());
    }
    ini->WriteString(kWindowContextSection, m_windowID, entry);
    ini->UpdateFile();
}
