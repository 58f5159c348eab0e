#pragma once
// A dataset's data controls disabled for a scope, enabled again at its end
// (also on failure). Without a dataset it does nothing.
#include "platform/data/TDataSet.h"

class ControlesDesactives
{
public:
    explicit ControlesDesactives(TDataSet *table) : m_table(table)
    {
        if (m_table)
            m_table->DisableControls();
    }
    ~ControlesDesactives()
    {
        if (m_table)
            m_table->EnableControls();
    }
    ControlesDesactives(const ControlesDesactives &) = delete;
    ControlesDesactives &operator=(const ControlesDesactives &) = delete;

private:
    TDataSet *m_table;
};
