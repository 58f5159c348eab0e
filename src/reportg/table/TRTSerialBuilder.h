#pragma once
// A chain of table builders run one after the other on one report: each
// table reads the report built so far as its template and goes below the
// tables before it in the Body, with a margin or a page break between two
// tables. A table is in the list at most once, in the order it joined.
#include "RTBuilderTypes.h"
#include "platform/component/Component.h"

#include <QList>
#include <QString>

class TRTBuilderTable;
class TRTStyle;
class TStream;

class TRTSerialBuilder : public TComponent
{
    DECLARE_CLASS(TRTSerialBuilder, TComponent)
public:
    static void PublishProperties(TPropertyPublisher<TRTSerialBuilder> &p);

    explicit TRTSerialBuilder(TComponent *owner);
    // The tables forget their chain.
    ~TRTSerialBuilder() override;

    int TableCount() const { return int(m_tables.size()); }
    // Raise EListError for an index out of range.
    TRTBuilderTable *Tables(int index) const;

    // Called by TRTBuilderTable::SetSerialBuilder only.
    void AddTable(TRTBuilderTable *table);
    void RemoveTable(TRTBuilderTable *table);

    // --- properties ---------------------------------------------------------
    // Template and result file; blank: the stream is used.
    const QString &ReportFile() const { return m_reportFile; }
    void SetReportFile(const QString &value) { m_reportFile = value; }
    // Vertical space after each table but the last, in centimetres.
    long double MarginBetweenTable() const { return m_marginBetweenTable; }
    void SetMarginBetweenTable(long double value) { m_marginBetweenTable = value; }
    // A page break after each table but the last, instead of the margin.
    bool NewPageBetweenTable() const { return m_newPageBetweenTable; }
    void SetNewPageBetweenTable(bool value) { m_newPageBetweenTable = value; }
    // Given to the tables that have no style of their own; forgotten when
    // it is freed.
    TRTStyle *Style() const { return m_style; }
    void SetStyle(TRTStyle *value);
    // The template read before the build and the result written after it,
    // both whole; not owned, not published.
    TStream *Stream() const { return m_stream; }
    void SetStream(TStream *stream) { m_stream = stream; }

    // One call per table, before it is built.
    TRTStepExecuteEvent OnStepExecute;

    // Builds every table into one report and writes it to ReportFile, else
    // to the stream. A table that fails raises ERTBuilderTableError with
    // its number (the cause nested), ERTCOLUMNWITHOVER as it came; a
    // cleared bContinue raises EAbort. Nothing is written when it fails,
    // and every table gets its ReportFile and stream back in every case.
    virtual void Execute();

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    QList<TRTBuilderTable *> m_tables; // not owned
    QString m_reportFile;
    long double m_marginBetweenTable = 0;
    bool m_newPageBetweenTable = false;
    TRTStyle *m_style = nullptr;
    TStream *m_stream = nullptr;
};
