#pragma once
// The report control that repeats its content once per occurrence of an
// application iteration: one after the other down the page, or in fixed
// slots of OccurrenceSize pixels, stacked or side by side (Vertical). It
// names the application iteration, holds up to three sort fields the host
// is asked to honour, and carries the per-occurrence state the layout
// engine and the fields read.
#include "reportg/model/core/TRGCustomControl.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "TRGIterationRunState.h"
#include "reportg/model/base/RGValueKinds.h"
#include "IRGUniqueNamePrefix.h"

#include <array>

class TReader;
class TWriter;

class TRGIteration : public TRGCustomControl, public IRGUniqueNamePrefix
{
    DECLARE_CLASS(TRGIteration, TRGCustomControl)
public:
    static void PublishProperties(TPropertyPublisher<TRGIteration> &p);

    // Width: the owner's width - 8; both occurrence currencies rgrcNone.
    explicit TRGIteration(TComponent *owner);
    ~TRGIteration() override;

    QString UniqueNamePrefix() const override { return QStringLiteral("I"); }

    // IterationAlias when not empty, else IterationName.
    QString ApplicationName() const;
    // The design-time choice of the application iteration, asked of the
    // design interface (within the parent iteration's, when there is one);
    // empty unbinds. Nothing while loading, for the current name, for an
    // iteration holding iterations or without design interface. A new
    // binding empties the sort fields.
    void SetApplicationName(const QString &Value);
    // Plain stores, as a stream or the table builder sets them.
    const QString &IterationAlias() const { return m_iterationAlias; }
    void SetIterationAlias(const QString &value) { m_iterationAlias = value; }
    const QString &IterationName() const { return m_iterationName; }
    void SetIterationName(const QString &value) { m_iterationName = value; }
    const QString &Description() const { return m_description; }
    void SetDescription(const QString &value) { m_description = value; }

    bool BlankGeneration() const { return m_blankGeneration; }
    void SetBlankGeneration(bool value) { m_blankGeneration = value; }
    bool Fixed() const { return m_fixed; }
    // True: OccurrenceSize becomes the height less the groups' heights;
    // false: 0. Then the bounds are applied again.
    void SetFixed(bool Value);
    bool GenerateMissingOccurencePerPage() const { return m_generateMissingOccurencePerPage; }
    void SetGenerateMissingOccurencePerPage(bool value) { m_generateMissingOccurencePerPage = value; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool Value);
    bool PrintShapeForEachOccurence() const { return m_printShapeForEachOccurence; }
    void SetPrintShapeForEachOccurence(bool value) { m_printShapeForEachOccurence = value; }
    bool KeepTogether() const { return m_keepTogether; }
    void SetKeepTogether(bool value) { m_keepTogether = value; }
    bool OverlapOccurrences() const { return m_overlapOccurrences; }
    void SetOverlapOccurrences(bool value) { m_overlapOccurrences = value; }
    // The slot count under a fixed parent iteration, else the stored value.
    std::uint32_t GetMaxOccurrences() const;
    void SetMaxOccurrences(std::uint32_t value) { m_maxOccurrences = value; }
    // Slots of a fixed iteration: 0 when OccurrenceSize is 0 or less.
    int GetMaxOccurrencesPerPage() const;
    // Design pixels: the height (width when Vertical) of one slot.
    int OccurrenceSize() const { return m_occurrenceSize; }
    // Only for a fixed iteration (stored as is while loading): the box keeps
    // its slot count at the new size.
    void SetOccurrenceSize(int Value);

    // Index 1..3; other indexes answer empty and change nothing.
    QString SortFieldName(int Index) const;
    TRGSortFieldKind SortFieldKind(int Index) const;
    void SetSortFieldName(int Index, const QString &Value);
    void SetSortFieldKind(int Index, TRGSortFieldKind Value);

    // The nearest iteration among the parents, stopping at the form; a
    // fixed one makes this iteration fixed too.
    TRGIteration *GetParentIteration();
    void GetInterfaceIteration(TRGInterfaceIteration &Iteration) const;
    // Raise Exception "TRGIteration.GetOccurenceBottom access error" (and
    // Right) for an iteration that is not fixed.
    int GetOccurenceBottom() const;
    int GetOccurenceRight() const;
    bool PrintsShapeForEachOccurence() const { return m_fixed && m_printShapeForEachOccurence; }

    // --- generation -------------------------------------------------------
    // The previous occurrence's currency while the previous-values flag is
    // set, else the current one.
    TRGReportCurrency GetOccurrenceCurrency() const;
    // rgrcNone resets both; another value moves the current one to previous.
    void SetOccurrenceCurrency(TRGReportCurrency Currency);
    bool PreviousValues() const { return m_previousValues; }
    void SetPreviousValues(bool value) { m_previousValues = value; }
    const QString &OccurrenceGraphicStyleId() const { return m_occurrenceGraphicStyleId; }
    void SetOccurrenceGraphicStyleId(const QString &Id) { m_occurrenceGraphicStyleId = Id; }
    bool OccurrencePending() const { return m_occurrencePending; }
    void SetOccurrencePending(bool value) { m_occurrencePending = value; }
    TRGIterationRunState &RunState() { return m_runState; }
    // Back to before the first occurrence: counters, the host's end and the
    // currencies cleared.
    void RestartOccurrences();
    const TRGIterationRunState &RunState() const { return m_runState; }

    // --- report control ---------------------------------------------------
    bool IsXMLContainer() const override { return true; }
    QString GetDefaultXMLRelativeContext() const override { return m_iterationName; }
    bool FollowsParentWidth() const override { return !m_fixed; }
    bool IsFixedIteration() const override { return m_fixed; }
    void SetBounds(int left, int top, int width, int height) override;
    void PaintFrame() override;

    void Assign(const TPersistent *source) override;
    void AssignPublishedProperties(const TRGCustomControl *source) override;
    // Raise ERGReportError for an object of another class.
    bool IsEqualPublishedProperties(const TRGCustomControl *other) const override;

    // The condition's references plus one per named sort field.
    int CountReferences() override;
    // The condition, then the sort fields naming OldField.
    bool ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag) override;

private:
    void applyInterfaceIteration(const TRGInterfaceIteration &iteration);
    bool holdsIteration() const;
    // The summed height of the group children.
    int groupsHeight() const;
    void readIterationAlias(TReader &reader);
    void writeIterationAlias(TWriter &writer) const;
    void readIterationName(TReader &reader);
    void writeIterationName(TWriter &writer) const;
    void readHeightFixed(TReader &reader);
    void readOccurrenceHeight(TReader &reader);

    bool m_blankGeneration = false;
    QString m_iterationAlias;
    QString m_iterationName;
    QString m_description;
    bool m_fixed = false;
    bool m_generateMissingOccurencePerPage = true;
    bool m_vertical = false;
    bool m_printShapeForEachOccurence = false;
    bool m_keepTogether = false;
    std::uint32_t m_maxOccurrences = 0;
    int m_occurrenceSize = 0;
    bool m_overlapOccurrences = false;
    std::array<TRGSortFieldKind, 3> m_sortFieldKinds{rgsfkAscending, rgsfkAscending, rgsfkAscending};
    std::array<QString, 3> m_sortFieldNames;

    TRGReportCurrency m_occurrenceCurrency = rgrcNone;
    TRGReportCurrency m_previousOccurrenceCurrency = rgrcNone;
    bool m_previousValues = false;
    QString m_occurrenceGraphicStyleId;
    bool m_occurrencePending = false;
    // The next size change comes from SetOccurrenceSize.
    bool m_sizeFromOccurrenceSize = false;
    TRGIterationRunState m_runState;
};
