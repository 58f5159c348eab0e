#include "EKDAppli.h"

#include "kdAppli.h"
#include "kdMessages.h"
#include "platform/rtl/SysUtils.h"

void EKDAppli::initialise(const QString &where, int number, bool alreadyLogged)
{
    m_where = where;
    m_number = number;
    m_alreadyLogged = alreadyLogged;
    if (m_alreadyLogged)
        return;
    if (g_Appli)
        g_Appli->LogException(*this);
    m_alreadyLogged = true;
}

QString EKDAppli::resText(int ident)
{
    return kdAppliMessage(ident);
}

QString EKDAppli::resTextFmt(int ident, std::initializer_list<Variant> args)
{
    return Format(resText(ident), args);
}
