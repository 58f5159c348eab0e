#pragma once
// The two lists of parameterless procedures the start and stop exports run:
// the initialize list runs in the order procedures were added, the finalize
// list in the reverse order.
#include <deque>
#include <functional>

using TInteropProc = std::function<void()>;

class TProcList
{
public:
    enum class Order { FirstAddedFirst, LastAddedFirst };
    explicit TProcList(Order order) : m_order(order) {}

    void Add(TInteropProc proc);
    // Runs every procedure in list order; a failure stops the run and
    // propagates.
    void Run() const;
    void Clear() { m_procs.clear(); }
    bool isEmpty() const { return m_procs.empty(); }

private:
    Order m_order;
    std::deque<TInteropProc> m_procs;
};

TProcList &InitializeProcs();
TProcList &FinalizeProcs();
