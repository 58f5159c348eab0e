/*
 * Stores the settings of a table builder, keeps its group list and its place in a serial chain,
 * and resolves the iteration and field names a report asks for. The width check runs when a
 * visible column is added or DesignWidth is set, and hands an overflow to OnDesignWidthOver.
 * FindIteration copies an accepted application name into IterationName, which FindField then uses
 * to recognise the constant field. Groups are linked, not owned: they enter and leave the list
 * through their own SetParentBuilder.
 */
#include "TRTBuilderTable.h"

#include "RTBuilderTexts.h"
#include "RTMeasuring.h"
#include "TRTBuilderGroup.h"
#include "TRTBuilderTableData.h"
#include "TRTSerialBuilder.h"
#include "TRTStyle.h"

#include "kordan/utils/KDContainer.h"
#include "platform/component/IdentMap.h"
#include "platform/graphics/TFont.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/model/base/TRGInterfaceField.h"

#include <algorithm>

namespace {

const QStringList &rtBuilderAlignmentNames()
{
    // In the order of the enumeration, with taCenter last; the names of the Alignment property
    // differ, as rtaCenter stands second there.
    static const QStringList names = {"taLeftJustify", "taRightJustify", "taCenter"};
    return names;
}

} // namespace

void TRTBuilderTable::PublishProperties(TPropertyPublisher<TRTBuilderTable> &p)
{
    using B = TRTBuilderTable;
    p.string("ReportFile", &B::ReportFile, &B::SetReportFile);
    p.boolean("DrawTitle", &B::DrawTitle, &B::SetDrawTitle).byDefault(true);
    p.object("Font", &B::Font, &B::SetFont);
    p.boolean("GeneralFont", &B::GeneralFont, &B::SetGeneralFont).byDefault(false);
    p.boolean("GrayedLines", &B::GrayedLines, &B::SetGrayedLines).byDefault(false);
    p.integer("HightTableColor", &B::HightTableColor, &B::SetHightTableColor)
        .byDefault(clYellow)
        .writtenByName(ColorIdents());
    p.boolean("ModifiedFont", &B::ModifiedFont);
    p.boolean("ModifiedHighTableColor", &B::ModifiedHighTableColor);
    p.boolean("ModifiedLowTableColor", &B::ModifiedLowTableColor);
    p.boolean("ModifiedGrayedLines", &B::ModifiedGrayedLines);
    p.boolean("ModifiedUserColor", &B::ModifiedUserColor);
    p.enumeration("StyleUsed", &B::StyleUsed, &B::SetStyleUsed, {"stNone", "stPartial", "stCompleted"})
        .byDefault(stCompleted);
    p.boolean("HighDocument", &B::HighDocument, &B::SetHighDocument).byDefault(false);
    p.boolean("HighPage", &B::HighPage, &B::SetHighPage).byDefault(false);
    p.string("IterationName", &B::IterationName, &B::SetIterationName);
    p.boolean("LinkedGroup", &B::LinkedGroup, &B::SetLinkedGroup).byDefault(false);
    p.boolean("LowPage", &B::LowPage, &B::SetLowPage).byDefault(false);
    p.boolean("LowDocument", &B::LowDocument, &B::SetLowDocument).byDefault(false);
    p.floating("DesignWidth", &B::DesignWidth, &B::SetDesignWidth);
    p.enumeration("Alignment", &B::Alignment, &B::SetAlignment, {"rtaLeftAlign", "rtaCenter", "rtaRightAlign"})
        .byDefault(rtaLeftAlign);
    p.floating("Margin", &B::Margin, &B::SetMargin);
    p.boolean("DisplayTableLine", &B::DisplayTableLine, &B::SetDisplayTableLine).byDefault(true);
    p.boolean("LineBetweenRecords", &B::LineBetweenRecords, &B::SetLineBetweenRecords).byDefault(false);
    p.string("LowDocCaption", &B::LowDocCaption, &B::SetLowDocCaption);
    p.integer("LowTableColor", &B::LowTableColor, &B::SetLowTableColor)
        .byDefault(clWhite)
        .writtenByName(ColorIdents());
    p.boolean("LowTableHighLine", &B::LowTableHighLine, &B::SetLowTableHighLine).byDefault(false);
    p.boolean("LowTableLowLine", &B::LowTableLowLine, &B::SetLowTableLowLine).byDefault(false);
    p.object("LowTableFont", &B::LowTableFont, &B::SetLowTableFont);
    p.boolean("HighPageTakeBackSortField", &B::HighPageTakeBackSortField, &B::SetHighPageTakeBackSortField)
        .byDefault(false);
    p.boolean("NoUserMessageOnColumWidthOver", &B::NoUserMessageOnColumWidthOver,
              &B::SetNoUserMessageOnColumWidthOver)
        .byDefault(false);
    p.string("ReportTitle", &B::ReportTitle, &B::SetReportTitle);
    p.object("SerialBuilder", &B::SerialBuilder, &B::SetSerialBuilder);
    p.object("Style", &B::Style, &B::SetStyle);
    p.string("TableTitle", &B::TableTitle, &B::SetTableTitle);
    p.enumeration("TableTitleAlignment", &B::TableTitleAlignment, &B::SetTableTitleAlignment,
                  rtBuilderAlignmentNames())
        .byDefault(taLeftJustify);
    p.object("TableTitleFont", &B::TableTitleFont, &B::SetTableTitleFont);
    p.string("TableDescription", &B::TableDescription, &B::SetTableDescription);
    p.boolean("TitleWordWrap", &B::TitleWordWrap, &B::SetTitleWordWrap).byDefault(false);
    p.boolean("UnderTitleWordWrap", &B::UnderTitleWordWrap, &B::SetUnderTitleWordWrap).byDefault(false);
    p.boolean("UserColor", &B::UserColor, &B::SetUserColor).byDefault(false);
    p.event("AfterExecute");
    p.event("OnDesignWidthOver");
    p.event("OnStepExecute");
}

TRTBuilderTable::TRTBuilderTable(TComponent *owner)
    : TRTCustomBuilder(owner), m_groups(std::make_unique<TKDContainer>(nullptr)),
      m_lowTableFont(rtCreateDefaultFont()), m_tableTitleFont(rtCreateDefaultFont())
{
    // A hidden column adds nothing to the width and a column of another class is not measured, so
    // neither needs the check.
    Columns()->OnAddElement = [this](TKDElement *element) {
        if (const auto *column = dynamic_cast<const TRTBuilderTableData *>(element); column && column->Visible())
            CheckDesignWidth();
    };
}

TRTBuilderTable::~TRTBuilderTable()
{
    // Marks the component as csDestroying first, so that CheckDesignWidth returns at once if
    // anything below leads to it.
    Destroying();
    SetSerialBuilder(nullptr);
    // Each pass removes the first group, so the list shrinks until it is empty; counting an index
    // up would skip groups. This relies on each listed group having this builder as its parent,
    // since SetParentBuilder(nullptr) does nothing for a group without one and the count would not
    // fall.
    while (GroupCount() > 0)
        Group(0)->SetParentBuilder(nullptr);
}

int TRTBuilderTable::GroupCount() const
{
    return m_groups->GetCount();
}

TRTBuilderGroup *TRTBuilderTable::Group(int index) const
{
    // With 3 groups, 0 to 2 are accepted and 3 raises. The cast below is unchecked, so the list
    // may hold nothing but TRTBuilderGroup objects.
    if (index < 0 || index >= GroupCount())
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
    return static_cast<TRTBuilderGroup *>(m_groups->GetItem(index));
}

TRTBuilderTableData *TRTBuilderTable::TableColumn(int index) const
{
    return dynamic_cast<TRTBuilderTableData *>(Column(index));
}

void TRTBuilderTable::SetDesignWidth(long double value)
{
    // Stored first, so the check measures against the new value. A handler of OnDesignWidthOver
    // that sets DesignWidth comes back through here, so it has to widen the table enough or the
    // event is raised again from inside itself.
    m_designWidth = value;
    CheckDesignWidth();
}

void TRTBuilderTable::SetLowTableFont(TFont *value)
{
    if (value && !GeneralFont())
        m_lowTableFont->Assign(value);
}

void TRTBuilderTable::SetTableTitleFont(TFont *value)
{
    // Unlike LowTableFont, the title font can still be assigned while GeneralFont is on.
    if (value)
        m_tableTitleFont->Assign(value);
}

void TRTBuilderTable::SetSerialBuilder(TRTSerialBuilder *value)
{
    if (value == m_serialBuilder)
        return;
    // The old chain is left before the new one is joined, so the table does not stand in two
    // chains at once.
    if (m_serialBuilder) {
        m_serialBuilder->RemoveTable(this);
        m_serialBuilder->RemoveFreeNotification(this);
    }
    m_serialBuilder = value;
    if (!value)
        return;
    value->FreeNotification(this);
    value->AddTable(this);
    // The chain runs its tables in the order a stream reads them back.
    if (TComponent *owner = Owner())
        SetComponentIndex(owner->ComponentCount() - 1);
}

void TRTBuilderTable::CheckDesignWidth()
{
    if (ComponentState() & (csDesigning | csDestroying))
        return;
    // Without a handler the result would go nowhere, so the columns are not measured.
    if (!OnDesignWidthOver)
        return;
    int width = 0;
    for (int i = 0; i < ColumnCount(); ++i) {
        const TRTBuilderTableData *column = TableColumn(i);
        // A stacked column sits under the previous one and takes no width of its own. DisplayWidth
        // counts characters, which are measured in the column's title font.
        if (column && column->Visible() && !column->FieldUnderField())
            width += rtCharsExtent(column->DisplayWidth(), *column->TitleFont()).width();
    }
    // The margin is taken off on both sides. With a DesignWidth of 20 and a Margin of 1, 18 cm
    // remain, about 680 pixels: columns adding up to 700 raise the event, while an exact fit does
    // not.
    if (rtCmToPixels(m_designWidth - 2 * m_margin) < width)
        OnDesignWidthOver(this);
}

QString TRTBuilderTable::BuiltIterationName() const
{
    // Trimming serves the blank test only; a name with outer spaces is returned with them, and
    // acceptsIteration compares it that way too.
    return m_iterationName.trimmed().isEmpty() ? rtDefaultIterationName() : m_iterationName;
}

bool TRTBuilderTable::acceptsIteration(const QString &applicationName) const
{
    // The default name is accepted even when IterationName is set. The blank test keeps an empty
    // application name from matching an empty IterationName. Letter case counts here, unlike in
    // the field lookup.
    return applicationName == rtDefaultIterationName()
           || (!m_iterationName.trimmed().isEmpty() && applicationName == m_iterationName);
}

void TRTBuilderTable::FindIteration(bool &Result, TRGInterfaceIteration &Iteration) const
{
    // Result is left as it came in, so an answer already given by the caller stands.
    if (!acceptsIteration(Iteration.ApplicationName))
        return;
    Iteration.IterationName = Iteration.ApplicationName;
    Result = true;
}

void TRTBuilderTable::FindField(bool &Result, const TRGInterfaceIteration &Iteration, TRGInterfaceField &Field) const
{
    // The iteration's constant field.
    if (!Field.Name.isEmpty() && Field.Name == Iteration.IterationName) {
        // Only the existence is confirmed; type, size and format keep the values the caller put in
        // Field.
        Result = true;
        return;
    }
    if (!acceptsIteration(Iteration.ApplicationName) && !acceptsIteration(Iteration.IterationName))
        return;
    for (int i = 0; i < ColumnCount(); ++i) {
        const TRTCustomBuilderData *column = Column(i);
        // The first column with the name wins, so a later duplicate is not reached.
        if (column->FieldName().compare(Field.Name, Qt::CaseInsensitive) != 0)
            continue;
        // Indexed by the column's DataType, so the entries must follow the order of TRTDataType,
        // and a new type there needs an entry here.
        static const TRGDataType types[] = {rgdtAlphanumeric, rgdtNumeric, rgdtDateTime};
        Field.DataType = types[column->DataType()];
        // A negative size becomes 0; converted directly, -1 would turn into 4294967295.
        Field.Size = std::uint32_t(std::max(column->Size(), 0));
        Field.DisplayFormat = column->DisplayFormat();
        Result = true;
        return;
    }
    // Tested after the columns, so a column of the same name takes precedence and brings its own
    // type and size.
    if (Field.Name.compare(rtBackColorFieldName(), Qt::CaseInsensitive) == 0)
        Result = true;
}

void TRTBuilderTable::Notification(TComponent *component, TOperation operation)
{
    TRTCustomBuilder::Notification(component, operation);
    if (operation == opRemove && component == m_serialBuilder) {
        // Told through a shared owner before the chain goes: leave its list
        // now, or the chain would wait for a table that forgot it.
        m_serialBuilder->RemoveTable(this);
        m_serialBuilder = nullptr;
    }
}
