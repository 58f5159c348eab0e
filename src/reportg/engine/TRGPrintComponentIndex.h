#pragma once
// The components of the report's form by class, in component order. The
// engine looks for the totals, iterate fields and array fields of the form
// for every field it prints and every occurrence it fetches; a type test of
// each component of the form every time cost more than the layout itself.
// A list is made on first use and made again once the form changed (other
// form, other component count, other first or last component).
#include <memory>
#include <vector>

class TComponent;

class TRGPrintComponentIndex
{
public:
    // visit(T *) for each component of form that is a T, in component
    // order. A list being visited stays alive when a visit makes it anew.
    template <class T, class Visit>
    void forEach(const TComponent *form, Visit visit)
    {
        if (!form)
            return;
        const std::shared_ptr<const std::vector<void *>> list =
            listOf(form, kindOf<T>(), [](TComponent *c) -> void * { return dynamic_cast<T *>(c); });
        for (void *component : *list)
            visit(static_cast<T *>(component));
    }

private:
    using Cast = void *(*)(TComponent *);

    template <class T>
    static int kindOf()
    {
        static const int kind = nextKind();
        return kind;
    }
    static int nextKind();

    std::shared_ptr<const std::vector<void *>> listOf(const TComponent *form, int kind, Cast cast);
    bool formChanged(const TComponent *form) const;

    const TComponent *m_form = nullptr;
    int m_count = -1;
    const TComponent *m_first = nullptr;
    const TComponent *m_last = nullptr;
    std::vector<std::shared_ptr<const std::vector<void *>>> m_lists;
};
