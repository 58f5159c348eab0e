#pragma once
// The services the recursive layout and the word-processing bodies ask of
// the engine instead of the host or the fields: the next occurrence of an
// iteration from the host, totals reset and accumulated, conditions with the
// condition shapes that hide what lies under them, the generation states
// reset for a new occurrence or page, and the fields prepared at the start.
//
// Ownership: the engine owns it; the report's form and its components, and
// the bookmarks whose fields are reset, are references.
#include "reportg/model/fields/RGTotalKinds.h"

#include <memory>
#include <vector>

class QString;
class TComponent;
class TControl;
class TFont;
class TRGConditionShape;
class TRGIterateField;
class TRGIteration;
class TRGParser;
class TRGPrintBookmarks;
class TRGPrintState;
class TRGStructure;
class TWinControl;

// The components of the report's form by class, in component order. The
// engine looks for the totals, iterate fields and array fields of the form
// for every field it prints and every occurrence it fetches; a type test of
// each component of the form every time cost more than the layout itself.
// A list is made on first use and made again once the form changed (other
// form, other component count, other first or last component).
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

class TRGPrintServices
{
public:
    TRGPrintServices(TRGPrintState &print, TRGPrintBookmarks &bookmarks) : m_print(print), m_bookmarks(bookmarks) {}
    TRGPrintServices(const TRGPrintServices &) = delete;
    TRGPrintServices &operator=(const TRGPrintServices &) = delete;

    // Makes the next occurrence of the iteration current; false when none.
    bool NextOccurrence(TRGIteration *iteration);
    // source: the iteration, group or (rgrField) total field; null for
    // rgrNewPage.
    void ResetTotals(TRGReset kind, TComponent *source);
    void UpdateTotals(TRGUpdate update, TComponent *source, bool force);
    // True when state is, when the condition is empty or conditions are
    // ignored; then every condition shape holding control's top-left
    // corner must hold as well.
    bool EvaluateCondition(bool state, TRGParser *condition, const TControl *control = nullptr);
    // The sorted condition shapes of the report form; empty before the
    // first reset.
    const std::vector<TRGConditionShape *> &ConditionShapes() const { return m_conditionShapes; }
    void ResetGenerationState(TWinControl *container, bool resetExport);
    // A page or repeated document structure done on the last page starts
    // again, with its fields and conditions.
    void ResetStructure(TRGStructure *structure);
    // The report's fields reset, the unique and detail fields asked at once.
    void PrepareFields();
    // The width of text in font, design pixels, as a field sized to it.
    int MeasureTitle(const QString &text, const TFont &font);

private:
    void buildConditionShapes();
    std::vector<TRGIterateField *> iterateFieldsOf(TRGIteration *iteration);
    void takeHistoryBack(const std::vector<TRGIterateField *> &fields);
    void returnArrayValues(TRGIteration *iteration, const std::vector<TRGIterateField *> &fields);

    TRGPrintState &m_print;
    TRGPrintBookmarks &m_bookmarks;
    std::vector<TRGConditionShape *> m_conditionShapes;
    bool m_conditionShapesBuilt = false;
    // The form's totals, iterate, array and calculated fields and shapes,
    // looked up for every field and occurrence.
    TRGPrintComponentIndex m_formComponents;
};
