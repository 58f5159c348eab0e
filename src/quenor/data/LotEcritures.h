#pragma once
// The posts of one table reach the file and the disk in batches: a killed
// run or a system crash loses at most the last batch, which a second run
// writes again since it writes what differs. A batch is Taille posts, or
// more when they come faster than one flush in DureeMinimale: each flush
// waits for the disk.
#include "platform/paradox/TTable.h"

#include <QElapsedTimer>

class LotEcritures
{
public:
    explicit LotEcritures(TTable &Table) : m_table(Table)
    {
        m_table.BeginPostBatch();
        m_depuisFlush.start();
    }
    ~LotEcritures()
    {
        if (m_table.InPostBatch()) {
            try {
                m_table.EndPostBatch();
            } catch (...) {
                // Already failing: the first error is the one reported.
            }
        }
    }
    LotEcritures(const LotEcritures &) = delete;
    LotEcritures &operator=(const LotEcritures &) = delete;

    void Poste()
    {
        // One clock read per post would show in the run: once in 64 is enough.
        if (++m_postes < Taille || m_postes % 64 != 0 || m_depuisFlush.elapsed() < DureeMinimale)
            return;
        m_table.FlushPostBatch();
        m_postes = 0;
        m_depuisFlush.start();
    }
    void Terminer() { m_table.EndPostBatch(); }

private:
    static constexpr int Taille = 2000;
    static constexpr qint64 DureeMinimale = 250; // ms
    TTable &m_table;
    int m_postes = 0;
    QElapsedTimer m_depuisFlush;
};
