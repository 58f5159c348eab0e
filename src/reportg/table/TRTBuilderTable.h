#pragma once
// The table builder: reads a template report form, adds the report
// structures it lacks, lays out one table of report components from the
// column and group descriptors and writes the whole form back as a
// component stream (the ReportFile, else the caller's stream).
//
// Lengths are report-form pixels (96 per inch) unless said in centimetres.
#include "RTBuilderTypes.h"
#include "TRTCustomBuilder.h"
#include "platform/controls/TAlignment.h"

#include <QString>

#include <functional>
#include <memory>

class TKDContainer;
struct TRGInterfaceIteration;
class TRTBuilderGroup;
class TRTBuilderTableData;
class TRTSerialBuilder;
struct TRGInterfaceField;

using TRTAfterExecuteEvent = std::function<void(TObject *Sender, TComponent *aForm)>;
using TRTDesignWidthOverEvent = std::function<void(TObject *Sender)>;

class TRTBuilderTable : public TRTCustomBuilder
{
    DECLARE_CLASS(TRTBuilderTable, TRTCustomBuilder)
public:
    static void PublishProperties(TPropertyPublisher<TRTBuilderTable> &p);

    explicit TRTBuilderTable(TComponent *owner);
    // Leaves its chain; the groups leave the list (they are not freed).
    ~TRTBuilderTable() override;

    // --- groups, in list order (not owned) ----------------------------------
    TKDContainer *Groups() const { return m_groups.get(); }
    int GroupCount() const;
    // Raise EListError for an index out of range.
    TRTBuilderGroup *Group(int index) const;
    // Column index as the table's column class; null when it is another.
    TRTBuilderTableData *TableColumn(int index) const;

    // --- properties ---------------------------------------------------------
    // Template and result file; empty: the stream is used.
    const QString &ReportFile() const { return m_reportFile; }
    void SetReportFile(const QString &value) { m_reportFile = value; }
    bool DrawTitle() const { return m_drawTitle; }
    void SetDrawTitle(bool value) { m_drawTitle = value; }
    // Create the structure when the template lacks it.
    bool HighDocument() const { return m_highDocument; }
    void SetHighDocument(bool value) { m_highDocument = value; }
    bool HighPage() const { return m_highPage; }
    void SetHighPage(bool value) { m_highPage = value; }
    bool LowPage() const { return m_lowPage; }
    void SetLowPage(bool value) { m_lowPage = value; }
    bool LowDocument() const { return m_lowDocument; }
    void SetLowDocument(bool value) { m_lowDocument = value; }
    // Application name of the built iteration; "Iteration1" when blank.
    const QString &IterationName() const { return m_iterationName; }
    void SetIterationName(const QString &value) { m_iterationName = value; }
    // A group's break value includes the previous group's.
    bool LinkedGroup() const { return m_linkedGroup; }
    void SetLinkedGroup(bool value) { m_linkedGroup = value; }
    // Printable width of the table area, in centimetres (20). Setting it
    // checks the width again.
    long double DesignWidth() const { return m_designWidth; }
    void SetDesignWidth(long double value);
    TRTAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TRTAlignment value) { m_alignment = value; }
    // Left and right margin inside DesignWidth, in centimetres.
    long double Margin() const { return m_margin; }
    void SetMargin(long double value) { m_margin = value; }
    // Build the data row.
    bool DisplayTableLine() const { return m_displayTableLine; }
    void SetDisplayTableLine(bool value) { m_displayTableLine = value; }
    bool LineBetweenRecords() const { return m_lineBetweenRecords; }
    void SetLineBetweenRecords(bool value) { m_lineBetweenRecords = value; }
    const QString &LowDocCaption() const { return m_lowDocCaption; }
    void SetLowDocCaption(const QString &value) { m_lowDocCaption = value; }
    bool LowTableHighLine() const { return m_lowTableHighLine; }
    void SetLowTableHighLine(bool value) { m_lowTableHighLine = value; }
    bool LowTableLowLine() const { return m_lowTableLowLine; }
    void SetLowTableLowLine(bool value) { m_lowTableLowLine = value; }
    // Arial; font of the foot captions. Ignored while GeneralFont is on.
    TFont *LowTableFont() const { return m_lowTableFont.get(); }
    void SetLowTableFont(TFont *value);
    // Reserves 20 pixels at the table top for the group captions repeated
    // from page 2.
    bool HighPageTakeBackSortField() const { return m_highPageTakeBackSortField; }
    void SetHighPageTakeBackSortField(bool value) { m_highPageTakeBackSortField = value; }
    // Skip the width warning (spelt "Colum" in streams).
    bool NoUserMessageOnColumWidthOver() const { return m_noUserMessageOnColumWidthOver; }
    void SetNoUserMessageOnColumWidthOver(bool value) { m_noUserMessageOnColumWidthOver = value; }
    // Used when the template's report title is blank.
    const QString &ReportTitle() const { return m_reportTitle; }
    void SetReportTitle(const QString &value) { m_reportTitle = value; }
    // Leaves the old chain, joins the new one and moves to the end of its
    // owner's components; forgotten when the chain is freed.
    TRTSerialBuilder *SerialBuilder() const { return m_serialBuilder; }
    void SetSerialBuilder(TRTSerialBuilder *value);
    const QString &TableTitle() const { return m_tableTitle; }
    void SetTableTitle(const QString &value) { m_tableTitle = value; }
    TAlignment TableTitleAlignment() const { return m_tableTitleAlignment; }
    void SetTableTitleAlignment(TAlignment value) { m_tableTitleAlignment = value; }
    TFont *TableTitleFont() const { return m_tableTitleFont.get(); }
    void SetTableTitleFont(TFont *value);
    // Printed under the table title, in Font.
    const QString &TableDescription() const { return m_tableDescription; }
    void SetTableDescription(const QString &value) { m_tableDescription = value; }
    bool TitleWordWrap() const { return m_titleWordWrap; }
    void SetTitleWordWrap(bool value) { m_titleWordWrap = value; }
    bool UnderTitleWordWrap() const { return m_underTitleWordWrap; }
    void SetUnderTitleWordWrap(bool value) { m_underTitleWordWrap = value; }

    // --- events -------------------------------------------------------------
    // With the finished form, before it is written.
    TRTAfterExecuteEvent AfterExecute;
    // Raised by the width check; the handler may change DesignWidth.
    TRTDesignWidthOverEvent OnDesignWidthOver;
    // Before each of the eight steps.
    TRTStepExecuteEvent OnStepExecute;

    // --- operations ---------------------------------------------------------
    // Builds the report from the template and writes it. A failed step
    // raises ERTBuilderTableError with its message and the cause nested;
    // a refused width warning raises ERTCOLUMNWITHOVER; a cleared
    // bContinue raises EAbort. Nothing is written when it fails.
    void Execute() override;
    // When the visible, unstacked columns are wider than DesignWidth less
    // both margins, OnDesignWidthOver. Not while designed or destroyed.
    void CheckDesignWidth() override;

    // The answers the report's designing interface gets while Execute runs.
    // An iteration named "Iteration1" or IterationName is accepted and
    // takes that name.
    void FindIteration(bool &Result, TRGInterfaceIteration &Iteration) const;
    // The iteration's constant field, a column of that field name (any
    // letter case; type, size and format filled) or the background colour
    // field.
    void FindField(bool &Result, const TRGInterfaceIteration &Iteration, TRGInterfaceField &Field) const;
    // The application name of the built iteration.
    QString BuiltIterationName() const;

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    bool acceptsIteration(const QString &applicationName) const;

    std::unique_ptr<TKDContainer> m_groups;
    QString m_reportFile;
    bool m_drawTitle = true;
    bool m_highDocument = false;
    bool m_highPage = false;
    bool m_lowPage = false;
    bool m_lowDocument = false;
    QString m_iterationName;
    bool m_linkedGroup = false;
    long double m_designWidth = 20.0L;
    TRTAlignment m_alignment = rtaLeftAlign;
    long double m_margin = 0;
    bool m_displayTableLine = true;
    bool m_lineBetweenRecords = false;
    QString m_lowDocCaption;
    bool m_lowTableHighLine = false;
    bool m_lowTableLowLine = false;
    std::unique_ptr<TFont> m_lowTableFont;
    bool m_highPageTakeBackSortField = false;
    bool m_noUserMessageOnColumWidthOver = false;
    QString m_reportTitle;
    TRTSerialBuilder *m_serialBuilder = nullptr;
    QString m_tableTitle;
    TAlignment m_tableTitleAlignment = taLeftJustify;
    std::unique_ptr<TFont> m_tableTitleFont;
    QString m_tableDescription;
    bool m_titleWordWrap = false;
    bool m_underTitleWordWrap = false;
};
