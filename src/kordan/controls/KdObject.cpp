#include "KdObject.h"

#include "kordan/app/kdAppli.h"
#include "kdBitmap.h"
#include "platform/ui/DialogCodes.h"

#include <algorithm>

void TKDCustomResObject::Assign(const TKDCustomResObject &source)
{
    m_dll = source.m_dll;
    m_mess = source.m_mess;
    m_numGlyphs = source.m_numGlyphs;
    m_bitmapName = source.m_bitmapName;
    m_text = source.m_text;
}

void TKDCustomResObject::GetText(QString &s) const
{
    s = m_text;
    if (g_Appli && m_mess != 0)
        s = g_Appli->GetDllMessage(m_mess, m_dll == kdrKordan);
}

QImage TKDCustomResObject::LoadBitmapHandle() const
{
    if (m_bitmapName.isEmpty())
        return QImage();
    // Stand-alone, the framework's bitmaps and the application's are both in
    // the program's own module.
    return kdLoadResBitmapHandle(kdProgramModule(), m_bitmapName);
}

void TKDCustomResObject::ShowContext() const
{
    if (g_Appli)
        g_Appli->NotifyResourceObject(GetText());
}

void TKDCustomResObject::SetNumGlyphs(int value)
{
    m_numGlyphs = std::clamp(value, 1, 4);
}

void TKDBitmapObject::GetText(QString &s) const
{
    s = (m_dll == kdrKordan ? QStringLiteral("KDRKORDAN|") : QStringLiteral("KDRAPPLI|")) + BitmapName();
}

void TKDBitmapObject::LoadBitmap(QImage &bitmap) const
{
    if (g_Appli)
        kdLoadResBitmap(bitmap, kdProgramModule(), BitmapName());
}

void TKDWantKeysObject::Assign(const TKDWantKeysObject &source)
{
    m_arrows = source.m_arrows;
    m_tab = source.m_tab;
}

int TKDWantKeysObject::GetKeysMask() const
{
    return (m_tab ? DLGC_WANTTAB : 0) | (m_arrows ? DLGC_WANTARROWS : 0);
}

int TKDWantKeysObject::DialogCode(int platformCode) const
{
    return (platformCode & ~(DLGC_WANTARROWS | DLGC_WANTTAB)) | GetKeysMask();
}
