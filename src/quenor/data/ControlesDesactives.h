#pragma once
// A dataset's data controls disabled for a scope, enabled again at its end
// (also on failure).
#include "platform/data/TDataSet.h"

class ControlesDesactives
{
public:
    explicit ControlesDesactives(TDataSet *table) : m_table(table) { m_table->DisableControls(); }
    ~ControlesDesactives() { m_table->EnableControls(); }
    ControlesDesactives(const ControlesDesactives &) = delete;
    ControlesDesactives &operator=(const ControlesDesactives &) = delete;

private:
    TDataSet *m_table;
};
