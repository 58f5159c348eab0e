#pragma once
// The wizard's in-memory tables, made with their fields and indexes (the
// first index current) and never null, and the way they are emptied. The
// pages set their own field and dataset events on them.
#include "kordan/data/kdDB.h"

#include <memory>

class TablesAssistant
{
public:
    TablesAssistant();
    TablesAssistant(const TablesAssistant &) = delete;
    TablesAssistant &operator=(const TablesAssistant &) = delete;

    TKDClientDataSet *cdsCorrespTauxTvaVt() const { return m_cdsCorrespTauxTvaVt.get(); }
    TKDClientDataSet *cdsCorrespTauxTvaAc() const { return m_cdsCorrespTauxTvaAc.get(); }
    TKDClientDataSet *cdsModeApplicationArticles() const { return m_cdsModeApplicationArticles.get(); }
    TKDClientDataSet *cdsNavigationAffectArtic() const { return m_cdsNavigationAffectArtic.get(); }
    TKDClientDataSet *cdsAffectArtic() const { return m_cdsAffectArtic.get(); }
    TKDClientDataSet *cdsCptar() const { return m_cdsCptar.get(); }
    TKDClientDataSet *cdsMajTarifProp() const { return m_cdsMajTarifProp.get(); }
    TKDClientDataSet *cdsMajTarifBaseIndirecte() const { return m_cdsMajTarifBaseIndirecte.get(); }
    TKDClientDataSet *cdsListeDocs() const { return m_cdsListeDocs.get(); }

    // Deletes every row of a table, with EnVidage set and its controls
    // disabled meanwhile; nothing for null.
    void ViderTable(TDataSet *Table);
    // Set while ViderTable deletes rows: the delete events do nothing.
    const bool &EnVidage() const { return m_enVidage; }
    // cdsModeApplicationArticles emptied, then its two rows.
    void ChargerModesApplication();

private:
    std::unique_ptr<TKDClientDataSet> m_cdsCorrespTauxTvaVt;
    std::unique_ptr<TKDClientDataSet> m_cdsCorrespTauxTvaAc;
    std::unique_ptr<TKDClientDataSet> m_cdsModeApplicationArticles;
    std::unique_ptr<TKDClientDataSet> m_cdsNavigationAffectArtic;
    std::unique_ptr<TKDClientDataSet> m_cdsAffectArtic;
    std::unique_ptr<TKDClientDataSet> m_cdsCptar;
    std::unique_ptr<TKDClientDataSet> m_cdsMajTarifProp;
    std::unique_ptr<TKDClientDataSet> m_cdsMajTarifBaseIndirecte;
    std::unique_ptr<TKDClientDataSet> m_cdsListeDocs;
    bool m_enVidage = false;
};
