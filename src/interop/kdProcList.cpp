#include "kdProcList.h"

void TProcList::Add(TInteropProc proc)
{
    if (m_order == Order::FirstAddedFirst)
        m_procs.push_back(std::move(proc));
    else
        m_procs.push_front(std::move(proc));
}

void TProcList::Run() const
{
    // A copy: a procedure may add to the list it runs from.
    const std::deque<TInteropProc> procs = m_procs;
    for (const TInteropProc &proc : procs)
        proc();
}

TProcList &InitializeProcs()
{
    static TProcList list(TProcList::Order::FirstAddedFirst);
    return list;
}

TProcList &FinalizeProcs()
{
    static TProcList list(TProcList::Order::LastAddedFirst);
    return list;
}
