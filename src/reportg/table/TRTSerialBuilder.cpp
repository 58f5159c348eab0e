#include "TRTSerialBuilder.h"

#include "RTBuilderTexts.h"
#include "RTExceptions.h"
#include "RTFileTools.h"
#include "RTMeasuring.h"
#include "RTShiftShapes.h"
#include "RTWatchedReference.h"
#include "TRTBuilderTable.h"
#include "TRTStyle.h"

#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/base/RGFileTools.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/design/RGUniqueName.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

// dest's whole content becomes source's, its position 0.
void rtReplaceContent(TStream &dest, const TMemoryStream &source)
{
    dest.SetSize(0);
    dest.SetPosition(0);
    source.SaveToStream(dest);
    dest.SetPosition(0);
}

// A table working on the serial builder's report: its ReportFile is put
// aside and cleared and its stream (a new one when it has none) takes the
// report built so far. restore() gives both back; so does the destructor
// when the table failed before that.
class RTTableTurn
{
public:
    explicit RTTableTurn(TRTBuilderTable &table) : m_table(table), m_reportFile(table.ReportFile())
    {
        table.SetReportFile(QString());
        if (TStream *own = table.Stream()) {
            m_position = own->Position();
            m_saved.LoadFromStream(*own);
        } else {
            m_temporary = std::make_unique<TMemoryStream>();
            table.SetStream(m_temporary.get());
        }
    }
    ~RTTableTurn()
    {
        if (m_restored)
            return;
        // Already leaving with the table's failure: that one is reported.
        try {
            restore();
        } catch (...) {
        }
    }
    RTTableTurn(const RTTableTurn &) = delete;
    RTTableTurn &operator=(const RTTableTurn &) = delete;

    TStream &stream() const { return *m_table.Stream(); }

    void restore()
    {
        m_restored = true;
        m_table.SetReportFile(m_reportFile);
        if (m_temporary) {
            m_table.SetStream(nullptr);
            m_temporary.reset();
            return;
        }
        rtReplaceContent(*m_table.Stream(), m_saved);
        m_table.Stream()->SetPosition(m_position);
    }

private:
    TRTBuilderTable &m_table;
    QString m_reportFile;
    TMemoryStream m_saved;
    qint64 m_position = 0;
    std::unique_ptr<TMemoryStream> m_temporary;
    bool m_restored = false;
};

// Room after a table that is not the last: a page break (2 pixels and a
// new-page marker at the Body's last pixel row) or the margin, in pixels.
void rtSpaceAfterTable(THeadlessForm &form, bool newPage, int margin)
{
    TRGReport *report = rgFindReport(&form);
    TRGStructure *body = report ? report->Body() : nullptr;
    if (!body)
        return;
    // The Body's bottom as if the bands above it were stacked from 0.
    int y = body->Height();
    for (const TRGStructure *above : {report->HighDocument(), report->HighPage()})
        if (above)
            y += above->Height();
    const int h = newPage ? 2 : margin;
    rtShiftShapes(&form, y, h);
    body->SetBounds(body->Left(), body->Top(), body->Width(), body->Height() + h);
    if (!newPage)
        return;
    auto *marker = new TRGNewPage(&form);
    rgSetUniqueName(marker);
    marker->SetParentReport(report);
    marker->SetParent(body);
    marker->SetBounds(0, body->Height() - 1, marker->Width(), marker->Height());
}

} // namespace

void TRTSerialBuilder::PublishProperties(TPropertyPublisher<TRTSerialBuilder> &p)
{
    using S = TRTSerialBuilder;
    p.string("ReportFile", &S::ReportFile, &S::SetReportFile);
    p.floating("MarginBetweenTable", &S::MarginBetweenTable, &S::SetMarginBetweenTable);
    p.boolean("NewPageBetweenTable", &S::NewPageBetweenTable, &S::SetNewPageBetweenTable).byDefault(false);
    p.event("OnStepExecute");
    p.object("Style", &S::Style, &S::SetStyle);
}

TRTSerialBuilder::TRTSerialBuilder(TComponent *owner) : TComponent(owner) {}

TRTSerialBuilder::~TRTSerialBuilder()
{
    while (!m_tables.isEmpty())
        m_tables.first()->SetSerialBuilder(nullptr);
}

TRTBuilderTable *TRTSerialBuilder::Tables(int index) const
{
    if (index < 0 || index >= m_tables.size())
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
    return m_tables.at(index);
}

void TRTSerialBuilder::AddTable(TRTBuilderTable *table)
{
    if (!table || m_tables.contains(table))
        return;
    m_tables.append(table);
    table->FreeNotification(this);
}

void TRTSerialBuilder::RemoveTable(TRTBuilderTable *table)
{
    if (m_tables.removeAll(table) > 0)
        table->RemoveFreeNotification(this);
}

void TRTSerialBuilder::SetStyle(TRTStyle *value)
{
    rtSetWatchedReference(*this, m_style, value);
}

void TRTSerialBuilder::Execute()
{
    TMemoryStream work;
    if (m_reportFile.trimmed().isEmpty()) {
        if (!m_stream)
            throw ERTBuilderTableError(rtNoOutputError());
        work.LoadFromStream(*m_stream);
    } else if (QFileInfo::exists(m_reportFile)) {
        try {
            const QByteArray bytes = rtReadReportFile(m_reportFile);
            work.WriteBuffer(bytes.constData(), bytes.size());
        } catch (...) {
            std::throw_with_nested(ERTBuilderTableError(rtInvalidPathError(m_reportFile)));
        }
    }

    // A negative margin would fold the tables onto each other.
    const int margin = std::max(0, rtCmToPixels(m_marginBetweenTable));
    for (int i = 0; i < m_tables.size(); ++i) {
        bool carryOn = true;
        if (OnStepExecute)
            OnStepExecute(this, rtSerialStepCaption(i + 1), i + 1, int(m_tables.size()) + 1, carryOn);
        if (!carryOn)
            throw EAbort(QString());
        // The handler may have freed a table, which left the list.
        if (i >= m_tables.size())
            break;
        TRTBuilderTable *table = m_tables.at(i);
        const bool last = i == m_tables.size() - 1;
        try {
            if (m_style && !table->Style())
                m_style->ApplyTo(table);
            {
                RTTableTurn turn(*table);
                rtReplaceContent(turn.stream(), work);
                table->Execute();
                work.LoadFromStream(turn.stream());
                turn.restore();
            }
            auto form = std::make_unique<THeadlessForm>(nullptr);
            work.SetPosition(0);
            TReader(work).ReadRootComponent(form.get());
            if (!last)
                rtSpaceAfterTable(*form, m_newPageBetweenTable, margin);
            TMemoryStream spaced;
            TWriter(spaced).WriteRootComponent(form.get());
            form.reset();
            work.LoadFromStream(spaced);
        } catch (const ERTCOLUMNWITHOVER &) {
            throw;
        } catch (...) {
            std::throw_with_nested(ERTBuilderTableError(rtSerialTableError(i + 1)));
        }
    }

    if (!m_reportFile.trimmed().isEmpty()) {
        try {
            const QFileInfo target(m_reportFile);
            if (!target.absoluteDir().exists() && !rgForceFileDirectories(target.absoluteFilePath()))
                throw EFCreateError(QStringLiteral("Impossible de créer le dossier %1").arg(target.absolutePath()));
            rtWriteReportFile(m_reportFile, work.Bytes());
        } catch (...) {
            std::throw_with_nested(ERTBuilderTableError(rtOutputNotCreatedError(m_reportFile)));
        }
    } else if (m_stream) {
        rtReplaceContent(*m_stream, work);
    }
}

void TRTSerialBuilder::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    m_tables.removeIf([component](const TRTBuilderTable *table) { return table == component; });
    if (component == m_style)
        m_style = nullptr;
}
