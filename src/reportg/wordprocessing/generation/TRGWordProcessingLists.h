#pragma once
// The name lists through which a word-processing body reaches the report's
// fields, iterations, conditions and page breaks while its document is
// generated, and the callbacks the template parser calls by name. The lists
// are built before a document and freed after it.
//
// Ownership: the print keeps one for its generation (TRGPrint::KindState)
// and frees it with itself; the components listed belong to the report's
// form.
#include <QString>

#include <QtGlobal>

#include <vector>

class TComponent;
class TRGPrint;

class TRGWordProcessingLists
{
public:
    explicit TRGWordProcessingLists(TRGPrint &print) : m_print(print) {}
    TRGWordProcessingLists(const TRGWordProcessingLists &) = delete;
    TRGWordProcessingLists &operator=(const TRGWordProcessingLists &) = delete;

    void BuildWordProcessingLists();
    void FreeWordProcessingLists();
    // The first component of that exact name in list; null when none.
    static TComponent *FindByName(const QString &name, const std::vector<TComponent *> &list);
    void GetWPFieldText(const QString &name, QString &text);
    void GetWPIterationFieldText(const QString &name, bool &isIterationField, QString &text);
    void WPNextOccurrence(const QString &name, bool &hasOccurrence, quint32 &counter);
    void WPResetIteration(const QString &name);
    bool WPEvaluateCondition(const QString &name, bool &result);
    bool WPIsBlankIteration(const QString &name, bool &result);
    void SetConditionsState(quint8 value);
    void SetNewPagesState(quint8 value);
    const std::vector<TComponent *> &WPFields() const { return m_wpFields; }
    const std::vector<TComponent *> &WPIterations() const { return m_wpIterations; }
    const std::vector<TComponent *> &WPConditions() const { return m_wpConditions; }
    const std::vector<TComponent *> &WPNewPages() const { return m_wpNewPages; }

private:
    TRGPrint &m_print;
    std::vector<TComponent *> m_wpFields;
    std::vector<TComponent *> m_wpIterations;
    std::vector<TComponent *> m_wpConditions;
    std::vector<TComponent *> m_wpNewPages;
};
