#pragma once
// The keys a framework memo keeps: its Tab flag and the memo's WantTabs are
// one setting.
#include "KdObject.h"

class QPlainTextEdit;

class TKDWantKeysMemoObject : public TKDWantKeysObject
{
public:
    explicit TKDWantKeysMemoObject(QPlainTextEdit *memo);

    // Also sets the memo's WantTabs.
    void SetTab(bool value);

private:
    QPlainTextEdit *m_memo;
};
