#include "kdMemoWantKeysObject.h"

#include <QPlainTextEdit>

TKDWantKeysMemoObject::TKDWantKeysMemoObject(QPlainTextEdit *memo) : TKDWantKeysObject(memo), m_memo(memo)
{
}

void TKDWantKeysMemoObject::SetTab(bool value)
{
    TKDWantKeysObject::SetTab(value);
    m_memo->setTabChangesFocus(!value);
}
