/*
 * Keeps a repeating block of a report: its identity in the application's data interface, its
 * division into equal slots, up to three sort fields, and the currency of the running occurrence.
 * Identity and sort fields are accepted only after the report's interface lookup confirms them.
 * Geometry goes through SetBounds, which stretches a free iteration across its parent and snaps a
 * fixed one to whole slots, within limits set by an enclosing iteration. A fixed parent iteration
 * makes its nested iterations fixed as soon as they ask for it through GetParentIteration. While
 * loading, the geometry and sort setters store values without adjusting or looking anything up.
 */
#include "TRGIteration.h"

#include "RGIterationRoutines.h"
#include "TRGReport.h"
#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/graphics/TBrush.h"
#include "platform/graphics/TPen.h"
#include "platform/rtl/Exception.h"
#include "IRGInterfaceLookup.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/base/RGOfClass.h"

#include <algorithm>

namespace {

// The texts under which the sort directions are published, ascending first.
const QStringList SortFieldKindNames = {QStringLiteral("rgsfkAscending"), QStringLiteral("rgsfkDescending")};

// Sort fields are numbered from 1 to 3 outside the class and from 0 to 2 in its arrays; callers
// test here before subtracting 1.
bool isSortFieldIndex(int index)
{
    return index >= 1 && index <= 3;
}

} // namespace

void TRGIteration::PublishProperties(TPropertyPublisher<TRGIteration> &p)
{
    p.boolean("BlankGeneration", &TRGIteration::BlankGeneration, &TRGIteration::SetBlankGeneration).byDefault(false);
    // Restored from "IterationAlias" and "IterationName".
    p.string("ApplicationName", &TRGIteration::ApplicationName, &TRGIteration::SetApplicationName).neverStored();
    p.string("Description", &TRGIteration::Description, &TRGIteration::SetDescription);
    p.boolean("Fixed", &TRGIteration::Fixed, &TRGIteration::SetFixed).byDefault(false);
    p.boolean("GenerateMissingOccurencePerPage", &TRGIteration::GenerateMissingOccurencePerPage,
              &TRGIteration::SetGenerateMissingOccurencePerPage)
        .byDefault(true);
    p.boolean("Vertical", &TRGIteration::Vertical, &TRGIteration::SetVertical).byDefault(false);
    p.boolean("PrintShapeForEachOccurence", &TRGIteration::PrintShapeForEachOccurence,
              &TRGIteration::SetPrintShapeForEachOccurence)
        .byDefault(false);
    p.boolean("KeepTogether", &TRGIteration::KeepTogether, &TRGIteration::SetKeepTogether).byDefault(false);
    p.integer("MaxOccurrences", &TRGIteration::GetMaxOccurrences, &TRGIteration::SetMaxOccurrences).byDefault(0);
    // Published without a setter: it is worked out from the box and the slot size.
    p.integer("MaxOccurrencesPerPage", &TRGIteration::GetMaxOccurrencesPerPage);
    p.integer("OccurrenceSize", &TRGIteration::OccurrenceSize, &TRGIteration::SetOccurrenceSize).byDefault(0);
    p.boolean("OverlapOccurrences", &TRGIteration::OverlapOccurrences, &TRGIteration::SetOverlapOccurrences)
        .byDefault(false);
    // Index is captured by value, so each pair of accessors keeps its own number. The kinds are
    // published ahead of the names; SetSortFieldKind takes a kind for a still unnamed field only
    // while loading.
    for (int index = 1; index <= 3; ++index)
        p.enumeration(
             QStringLiteral("SortField%1Kind").arg(index),
             [index](const TRGIteration *i) { return i->SortFieldKind(index); },
             [index](TRGIteration *i, TRGSortFieldKind kind) { i->SetSortFieldKind(index, kind); }, SortFieldKindNames)
            .byDefault(rgsfkAscending);
    for (int index = 1; index <= 3; ++index)
        p.string(
            QStringLiteral("SortField%1Name").arg(index), [index](const TRGIteration *i) { return i->SortFieldName(index); },
            [index](TRGIteration *i, const QString &name) { i->SetSortFieldName(index, name); });
    // Alias and name are streamed separately, and only when not empty, because ApplicationName
    // shows just one of them and its setter does nothing during loading.
    p.entry("IterationAlias", &TRGIteration::readIterationAlias, &TRGIteration::writeIterationAlias,
            [](const TRGIteration *i) { return !i->IterationAlias().isEmpty(); });
    p.entry("IterationName", &TRGIteration::readIterationName, &TRGIteration::writeIterationName,
            [](const TRGIteration *i) { return !i->IterationName().isEmpty(); });
    // Older streams.
    p.entry("HeightFixed", &TRGIteration::readHeightFixed, nullptr);
    p.entry("OccurrenceHeight", &TRGIteration::readOccurrenceHeight, nullptr);
}

TRGIteration::TRGIteration(TComponent *owner) : TRGCustomControl(owner)
{
    // The starting width comes from the owner when that is a control; 8 is the same margin
    // SetBounds leaves inside a form.
    if (const auto *control = dynamic_cast<const TControl *>(owner))
        SetWidth(control->Width() - 8);
}

TRGIteration::~TRGIteration() = default;

void TRGIteration::readIterationAlias(TReader &reader)
{
    m_iterationAlias = reader.ReadString();
}

void TRGIteration::writeIterationAlias(TWriter &writer) const
{
    writer.WriteString(m_iterationAlias);
}

void TRGIteration::readIterationName(TReader &reader)
{
    m_iterationName = reader.ReadString();
}

void TRGIteration::writeIterationName(TWriter &writer) const
{
    writer.WriteString(m_iterationName);
}

// Old name of Fixed; it is read into that property and has no writer.
void TRGIteration::readHeightFixed(TReader &reader)
{
    SetFixed(reader.ReadBoolean());
}

// Old name of OccurrenceSize, from which the value is read on; it has no writer either.
void TRGIteration::readOccurrenceHeight(TReader &reader)
{
    SetOccurrenceSize(int(reader.ReadInteger()));
}

QString TRGIteration::ApplicationName() const
{
    // The alias wins; the name shows only when there is no alias.
    return m_iterationAlias.isEmpty() ? m_iterationName : m_iterationAlias;
}

namespace {

// Whether an iteration lies anywhere inside container.
bool iterationContainsIteration(const TWinControl *container)
{
    for (int i = 0; i < container->ControlCount(); ++i) {
        const TControl *child = container->Controls(i);
        if (dynamic_cast<const TRGIteration *>(child))
            return true;
        // Goes down through nested containers, so an iteration inside a panel inside this one is
        // found too.
        if (const auto *inner = dynamic_cast<const TWinControl *>(child); inner && iterationContainsIteration(inner))
            return true;
    }
    return false;
}

} // namespace

bool TRGIteration::holdsIteration() const
{
    return iterationContainsIteration(this);
}

void TRGIteration::SetApplicationName(const QString &Value)
{
    // Nested iterations are looked up under this one's alias and name, so the identity cannot
    // change while one lies inside. During loading the streamed alias and name supply it instead.
    if (ComponentState().testFlag(csLoading) || Value == ApplicationName() || holdsIteration())
        return;
    TRGReport *report = ParentReport();
    IRGInterfaceLookup *lookup = report ? report->InterfaceLookup() : nullptr;
    if (!lookup)
        return;
    TRGInterfaceIteration iteration;
    // An empty name needs no lookup: applying a blank description clears alias, name, description
    // and sort fields.
    if (Value.isEmpty()) {
        applyInterfaceIteration(iteration);
        return;
    }
    iteration.ApplicationName = Value;
    // The record goes in with the wanted application name and the parent's alias and name, which
    // tell the lookup where to search.
    if (TRGIteration *parent = GetParentIteration()) {
        iteration.IterationAlias = parent->IterationAlias();
        iteration.IterationName = parent->IterationName();
    }
    // When found, the same record supplies this iteration's own alias, name and description. An
    // unknown name leaves everything as it was.
    if (lookup->FindIteration(iteration))
        applyInterfaceIteration(iteration);
}

void TRGIteration::applyInterfaceIteration(const TRGInterfaceIteration &iteration)
{
    m_description = iteration.Description;
    m_iterationAlias = iteration.IterationAlias;
    m_iterationName = iteration.IterationName;
    // The sort fields named fields of the former iteration.
    for (int i = 0; i < 3; ++i) {
        m_sortFieldNames[size_t(i)].clear();
        m_sortFieldKinds[size_t(i)] = rgsfkAscending;
    }
}

// Height taken by the group controls placed directly in this iteration. Horizontal slots share
// only what is left of the box, so the slot computations subtract it.
int TRGIteration::groupsHeight() const
{
    int height = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (const auto *control = dynamic_cast<const TRGCustomControl *>(Controls(i)); control && control->IsGroup())
            height += control->Height();
    return height;
}

void TRGIteration::SetFixed(bool Value)
{
    if (Value == m_fixed)
        return;
    // The slot size is a streamed property of its own; computing it here from a half-loaded box
    // would overwrite it.
    if (ComponentState().testFlag(csLoading)) {
        m_fixed = Value;
        return;
    }
    // A horizontal iteration starts with one slot filling the box: height 120 with groups of 20
    // gives a slot of 100. A free iteration has slot size 0.
    m_occurrenceSize = Value ? Height() - groupsHeight() : 0;
    // Must be set before SetBounds, which picks its rules by it. SetBounds also comes back here
    // through GetParentIteration, and the first test then ends the recursion.
    m_fixed = Value;
    SetBounds(Left(), Top(), Width(), Height());
    Invalidate();
}

void TRGIteration::SetVertical(bool Value)
{
    if (Value == m_vertical)
        return;
    m_vertical = Value;
    if (ComponentState().testFlag(csLoading))
        return;
    // The size is unchanged, so nothing is snapped; this applies the parent's limits for the new
    // direction, or stretches a free iteration again.
    SetBounds(Left(), Top(), Width(), Height());
    Invalidate();
}

std::uint32_t TRGIteration::GetMaxOccurrences() const
{
    // Asking for the parent may make this iteration fixed (see
    // GetParentIteration): a read with an effect, kept as the model has it.
    const TRGIteration *parent = const_cast<TRGIteration *>(this)->GetParentIteration();
    // Inside a fixed parent the slots in the box are the limit, whatever number was set. Groups
    // taller than the box can make the count negative, hence the floor of 0 before the conversion
    // to unsigned.
    if (parent && parent->Fixed())
        return std::uint32_t(std::max(GetMaxOccurrencesPerPage(), 0));
    return m_maxOccurrences;
}

int TRGIteration::GetMaxOccurrencesPerPage() const
{
    // Also protects the division below; 0 means that there are no slots.
    if (m_occurrenceSize <= 0)
        return 0;
    // Only whole slots count: a horizontal box 115 high with groups of 20 and slots of 40 holds 95
    // / 40 = 2. A vertical iteration divides its full width.
    return (m_vertical ? Width() : Height() - groupsHeight()) / m_occurrenceSize;
}

void TRGIteration::SetOccurrenceSize(int Value)
{
    if (ComponentState().testFlag(csLoading)) {
        m_occurrenceSize = Value;
        return;
    }
    // Only a fixed iteration has slots, so callers must set Fixed first, as
    // AssignPublishedProperties does.
    if (!m_fixed)
        return;
    if (Value <= 0) {
        // No slot to fit the box to: the box stays as it is.
        m_occurrenceSize = Value;
        Invalidate();
        return;
    }
    // A box without a whole slot still keeps one.
    const int slotCount = std::max(GetMaxOccurrencesPerPage(), 1);
    // The number of slots is kept and the box resized. With groups of 20 and two slots going from
    // 40 to 30, the height becomes 80. The old slot size is still stored at this point, and
    // without this flag SetBounds would snap 80 back to 60.
    m_sizeFromOccurrenceSize = true;
    if (m_vertical)
        SetBounds(Left(), Top(), Value * slotCount, Height());
    else
        SetBounds(Left(), Top(), Width(), groupsHeight() + Value * slotCount);
    m_sizeFromOccurrenceSize = false;
    // Stored only after the resize, since the slot count above had to come from the old size.
    m_occurrenceSize = Value;
}

QString TRGIteration::SortFieldName(int Index) const
{
    // An index outside 1 to 3 reads as an unnamed, ascending sort field rather than failing.
    return isSortFieldIndex(Index) ? m_sortFieldNames[size_t(Index - 1)] : QString();
}

TRGSortFieldKind TRGIteration::SortFieldKind(int Index) const
{
    return isSortFieldIndex(Index) ? m_sortFieldKinds[size_t(Index - 1)] : rgsfkAscending;
}

void TRGIteration::SetSortFieldName(int Index, const QString &Value)
{
    if (!isSortFieldIndex(Index))
        return;
    const size_t slot = size_t(Index - 1);
    if (ComponentState().testFlag(csLoading)) {
        m_sortFieldNames[slot] = Value;
        return;
    }
    TRGReport *report = ParentReport();
    IRGInterfaceLookup *lookup = report ? report->InterfaceLookup() : nullptr;
    // A sort field can be named only once the one before it is, so the named ones stay contiguous
    // from the first. Without a lookup, nothing changes, not even to clear a name.
    if (Value == m_sortFieldNames[slot] || !lookup || ApplicationName().isEmpty()
        || (Index > 1 && m_sortFieldNames[slot - 1].isEmpty()))
        return;
    if (!Value.isEmpty()) {
        TRGInterfaceIteration iteration;
        iteration.IterationAlias = m_iterationAlias;
        iteration.IterationName = m_iterationName;
        TRGInterfaceField field;
        field.Name = Value;
        field.FieldKind = rgfkSortField;
        // Stored only if the application knows it as a sort field of this iteration; otherwise the
        // former name stays.
        if (lookup->FindFieldInIteration(iteration, field, false))
            m_sortFieldNames[slot] = Value;
        return;
    }
    // Cleared; the later sort fields move up one place.
    m_sortFieldNames[slot].clear();
    m_sortFieldKinds[slot] = rgsfkAscending;
    // Each kind moves with its name, and the place left is reset. Clearing the first of A, B, C
    // gives B, C and an empty third.
    for (size_t i = slot; i < 2 && !m_sortFieldNames[i + 1].isEmpty(); ++i) {
        m_sortFieldNames[i] = m_sortFieldNames[i + 1];
        m_sortFieldKinds[i] = m_sortFieldKinds[i + 1];
        m_sortFieldNames[i + 1].clear();
        m_sortFieldKinds[i + 1] = rgsfkAscending;
    }
}

void TRGIteration::SetSortFieldKind(int Index, TRGSortFieldKind Value)
{
    if (!isSortFieldIndex(Index))
        return;
    const size_t slot = size_t(Index - 1);
    // Outside loading, an unnamed sort field keeps the ascending kind it was reset to.
    if (ComponentState().testFlag(csLoading)
        || (Value != m_sortFieldKinds[slot] && !m_sortFieldNames[slot].isEmpty()))
        m_sortFieldKinds[slot] = Value;
}

// The search starts at the parent control. It is not a plain read: under a fixed parent this
// iteration becomes fixed and may change size. Unfixing it there therefore lasts only until the
// next call.
TRGIteration *TRGIteration::GetParentIteration()
{
    TRGIteration *parent = Parent() ? rgGetParentIteration(Parent()) : nullptr;
    if (parent && parent->Fixed())
        SetFixed(true);
    return parent;
}

void TRGIteration::GetInterfaceIteration(TRGInterfaceIteration &Iteration) const
{
    // Starts from a blank record so that nothing the caller left in it survives.
    Iteration = TRGInterfaceIteration();
    Iteration.IterationName = m_iterationName;
    Iteration.IterationAlias = m_iterationAlias;
    Iteration.Description = m_description;
    // The component name is the identifier by which TRGInterfaceGenerating::GetIterationSortField
    // finds the iteration again.
    Iteration.IterationId = Name();
}

int TRGIteration::GetOccurenceBottom() const
{
    if (!m_fixed)
        throw Exception(QStringLiteral("TRGIteration.GetOccurenceBottom access error"));
    // Lower edge of the first slot, in the parent's coordinates: Top 10 and slots of 40 give 50.
    // Vertical slots lie side by side and have the full height.
    return Top() + (m_vertical ? Height() : m_occurrenceSize);
}

int TRGIteration::GetOccurenceRight() const
{
    if (!m_fixed)
        throw Exception(QStringLiteral("TRGIteration.GetOccurenceRight access error"));
    // The counterpart across: vertical slots end after one slot size, horizontal ones at the right
    // edge of the box.
    return Left() + (m_vertical ? m_occurrenceSize : Width());
}

TRGReportCurrency TRGIteration::GetOccurrenceCurrency() const
{
    return m_previousValues ? m_previousOccurrenceCurrency : m_occurrenceCurrency;
}

void TRGIteration::RestartOccurrences()
{
    m_runState.OccurrenceNumber = 0;
    m_runState.OccurrencesAsked = 0;
    m_runState.NoMoreOccurrences = 0;
    // None clears the previous currency too, so nothing carries over from the former run.
    SetOccurrenceCurrency(rgrcNone);
}

void TRGIteration::SetOccurrenceCurrency(TRGReportCurrency Currency)
{
    if (Currency == rgrcNone) {
        m_occurrenceCurrency = rgrcNone;
        m_previousOccurrenceCurrency = rgrcNone;
        return;
    }
    // Every call shifts the history, even for the same currency, so it should be made once per
    // occurrence. After A then B, the previous currency is A.
    m_previousOccurrenceCurrency = m_occurrenceCurrency;
    m_occurrenceCurrency = Currency;
}

void TRGIteration::SetBounds(int left, int top, int width, int height)
{
    const bool loading = ComponentState().testFlag(csLoading);
    // A free iteration ignores the requested left and width and spans its parent. While loading,
    // or without a parent, the bounds are taken as given.
    if (!m_fixed || loading) {
        const TWinControl *parent = Parent();
        if (!m_fixed && !loading && parent) {
            left = 0;
            width = parent->InheritsFrom(THeadlessForm::StaticClass()) ? parent->Width() - 8 : parent->Width() - 1;
        }
        m_sizeFromOccurrenceSize = false;
        TRGCustomControl::SetBounds(left, top, width, height);
        return;
    }
    // This iteration is already fixed here, so asking for the parent changes nothing.
    const TRGIteration *p = GetParentIteration();
    const int s = m_occurrenceSize;
    // Without a slot size nothing is snapped: the rules divide by it.
    const bool snaps = s > 0 && !m_sizeFromOccurrenceSize;
    if (m_vertical) {
        if (width != Width() && snaps) {
            // Rounds down to whole slots, but never below one: with slots of 50, a width of 130
            // becomes 100 and a width of 30 becomes 50.
            width = std::max(width / s, 1) * s;
            // One slot is given up when the box would pass the end of a vertical parent's slot.
            // With left 0 and a parent slot of 90, the width of 100 goes down to 50.
            if (p && p->Fixed() && p->Vertical() && p->OccurrenceSize() < left + width)
                width = (std::max(width / s, 1) - 1) * s;
        }
        // When the height is not being changed, it is cut to what is left of the parent's slot:
        // with a slot of 100 and top 30, at most 70.
        if (height == Height() && p && p->Fixed() && !p->Vertical())
            height = std::min(height, p->OccurrenceSize() - top);
        if (p && p->Vertical() && p->Height() < top + Height())
            height = p->Height() - top;
    } else {
        const int g = groupsHeight();
        if (height != Height() && snaps) {
            // Only the part below the groups is rounded: with groups of 20 and slots of 40, a
            // height of 115 becomes 20 + 80 = 100.
            height = g + std::max((height - g) / s, 1) * s;
            if (p && p->Fixed() && !p->Vertical() && p->OccurrenceSize() < top + height)
                height = g + (std::max((height - g) / s, 1) - 1) * s;
        }
        if (width == Width() && p && p->Vertical())
            width = std::min(width, p->OccurrenceSize() - left);
        if (p && p->Fixed() && !p->Vertical() && p->Width() < left + Width())
            width = p->Width() - left;
    }
    // The exemption from snapping holds for a single call.
    m_sizeFromOccurrenceSize = false;
    TRGCustomControl::SetBounds(left, top, width, height);
}

void TRGIteration::PaintFrame()
{
    const int slotCount = GetMaxOccurrencesPerPage();
    // A count above 1 also means that the slot size is positive, without which the loops below
    // would not advance.
    if (!m_fixed || slotCount <= 1) {
        TRGCustomControl::PaintFrame();
        return;
    }
    TRGCustomControl::PaintFrame();
    DrawingCanvas *canvas = Canvas();
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetStyle(psDash);
    canvas->Pen()->SetColor(clSilver);
    if (m_vertical) {
        // Draws only the lines between slots: three slots of 40 in a width of 120 give lines at 39
        // and 79, and the limit leaves out 119, the frame's own edge.
        for (int x = m_occurrenceSize - 1; x < Width() - 1; x += m_occurrenceSize) {
            canvas->MoveTo(x, 0);
            canvas->LineTo(x, Height());
        }
    } else {
        for (int y = m_occurrenceSize - 1; y < Height() - 1; y += m_occurrenceSize) {
            canvas->MoveTo(0, y);
            canvas->LineTo(Width(), y);
        }
    }
    // Drawn again so that the frame lies over the ends of the dashed lines.
    TRGCustomControl::PaintFrame();
}

void TRGIteration::Assign(const TPersistent *source)
{
    if (const auto *iteration = rgOfClass<TRGIteration>(source)) {
        AssignPublishedProperties(iteration);
        return;
    }
    TRGCustomControl::Assign(source);
}

void TRGIteration::AssignPublishedProperties(const TRGCustomControl *source)
{
    const auto *other = rgOfClass<TRGIteration>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Fixed and Vertical come before OccurrenceSize, which is ignored on a free iteration and
    // resizes the box along the current direction.
    SetFixed(other->Fixed());
    // For a source inside a fixed parent, this copies its computed slot count, not the number once
    // set.
    SetMaxOccurrences(other->GetMaxOccurrences());
    SetVertical(other->Vertical());
    SetPrintShapeForEachOccurence(other->PrintShapeForEachOccurence());
    SetGenerateMissingOccurencePerPage(other->GenerateMissingOccurencePerPage());
    SetOccurrenceSize(other->OccurrenceSize());
    SetKeepTogether(other->KeepTogether());
    TRGCustomControl::AssignPublishedProperties(source);
    SetBlankGeneration(other->BlankGeneration());
    // Copied directly: SetApplicationName would need a lookup and would clear the sort fields, and
    // SetSortFieldName would refuse names the lookup does not confirm.
    m_iterationAlias = other->m_iterationAlias;
    m_iterationName = other->m_iterationName;
    m_description = other->m_description;
    m_overlapOccurrences = other->m_overlapOccurrences;
    m_sortFieldKinds = other->m_sortFieldKinds;
    m_sortFieldNames = other->m_sortFieldNames;
}

bool TRGIteration::IsEqualPublishedProperties(const TRGCustomControl *other) const
{
    const auto *iteration = rgOfClass<TRGIteration>(other);
    // Comparing with another class, even a derived one, is an error rather than a difference. The
    // call must not return, because iteration may be null below.
    if (!iteration || other->ClassType() != ClassType())
        RaiseNotSameClass();
    // Identity is compared by the displayed name, so with equal aliases a difference in
    // IterationName does not count. GetMaxOccurrences may make either iteration fixed as it is
    // read.
    return TRGCustomControl::IsEqualPublishedProperties(other) && ApplicationName() == iteration->ApplicationName()
           && m_blankGeneration == iteration->m_blankGeneration && m_description == iteration->m_description
           && m_fixed == iteration->m_fixed && m_keepTogether == iteration->m_keepTogether
           && GetMaxOccurrences() == iteration->GetMaxOccurrences()
           && m_occurrenceSize == iteration->m_occurrenceSize
           && m_overlapOccurrences == iteration->m_overlapOccurrences
           && m_sortFieldKinds == iteration->m_sortFieldKinds && m_sortFieldNames == iteration->m_sortFieldNames
           && m_vertical == iteration->m_vertical
           && m_printShapeForEachOccurence == iteration->m_printShapeForEachOccurence
           && m_generateMissingOccurencePerPage == iteration->m_generateMissingOccurencePerPage;
}

int TRGIteration::CountReferences()
{
    // A negative count from the base class is taken as 0 so that it cannot hide the sort fields. A
    // field named in two sort places counts twice.
    int count = std::max(TRGCustomControl::CountReferences(), 0);
    for (const QString &name : m_sortFieldNames)
        if (!name.isEmpty())
            ++count;
    return count;
}

bool TRGIteration::ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag)
{
    if (!OldField || !NewField)
        return false;
    // The base class always runs first, and its result is kept even if no sort field matches.
    bool changed = TRGCustomControl::ReplaceReference(OldField, NewField, Flag);
    const QString referenceName = OldField->GetReferenceName();
    const bool iterate = OldField->FieldKind() == rgfkIterate;
    for (QString &name : m_sortFieldNames) {
        // Unused places are skipped, so an empty reference name cannot match them and fill them
        // in.
        if (name.isEmpty())
            continue;
        // Names match without regard to case. An iterate field may also be referred to by its
        // application name, so both forms are tried.
        if (name.compare(referenceName, Qt::CaseInsensitive) == 0
            || (iterate && name.compare(OldField->ApplicationName(), Qt::CaseInsensitive) == 0)) {
            // Each matching place is renamed and keeps its sort direction; the new name is not
            // checked against the lookup.
            name = NewField->ApplicationName();
            changed = true;
        }
    }
    return changed;
}
