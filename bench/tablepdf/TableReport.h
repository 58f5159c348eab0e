/*
 * Builds a ready-to-run article report in memory, through the same stream format a saved form
 * would use. The constructor writes a template form to a stream, lets the table builder work on
 * that stream, then reads the result back into a new form and looks up the report in it. A table
 * host is then attached to the report and filled with generated rows. The steps must stay in this
 * order, since each one takes its input from the stream or object left by the one before.
 */
#pragma once
// The full table report as the table builder makes it from a template: a
// title band, a table head, one row per article with the column lines, the
// table foot and a document foot caption; rows answered by a table host.
#include "fixtures/reportg/ReportBuilder.h"
#include "fixtures/reportg/TableHost.h"
#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/table/RTBuilderClasses.h"
#include "reportg/table/TRTBuilderTable.h"
#include "reportg/table/TRTBuilderTableData.h"

#include <QList>
#include <QString>

#include <memory>

namespace bench {

class TableReport
{
public:
    explicit TableReport(int rows)
    {
        // The reader creates components from the class names in the stream, so the classes are
        // registered before anything is read.
        RegisterReportModelClasses();
        RegisterTableBuilderClasses();
        TMemoryStream stream;
        writeTemplate(stream);
        buildTable(stream);
        // The builder has moved the position, and the reader must start at the root component.
        stream.SetPosition(0);
        m_form = std::make_unique<THeadlessForm>(nullptr);
        TReader(stream).ReadRootComponent(m_form.get());
        // Stops at the first report found among the form's components.
        for (int i = 0; i < m_form->ComponentCount() && !m_report; ++i)
            m_report = dynamic_cast<TRGReport *>(m_form->Components(i));
        host = new rgfixtures::TableHost(*m_report);
        // The name must equal the builder's iteration name, and the row keys the columns' field
        // names.
        host->setRows(QStringLiteral("LIGNES"), articles(rows));
    }

    // The reference is valid only while this object lives, as the report belongs to m_form.
    TRGReport &report() { return *m_report; }

    rgfixtures::TableHost *host = nullptr;

private:
    // A form with a page head (the title band) and an empty Body the table
    // replaces.
    static void writeTemplate(TMemoryStream &stream)
    {
        rgfixtures::ReportBuilder templ(760, 1100);
        templ.report().SetTitle(QStringLiteral("Articles"));
        templ.addStructure(TRGReport::HighPageIndex, QStringLiteral("HautDePage"), 60);
        templ.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 160);
        TWriter(stream).WriteRootComponent(&templ.form());
        // Rewound so that the builder finds the template from its first byte.
        stream.SetPosition(0);
    }

    static void buildTable(TMemoryStream &stream)
    {
        // Owns the builder and its columns, which are destroyed on return; only the stream carries
        // the result out.
        TComponent owner(nullptr);
        auto *builder = new TRTBuilderTable(&owner);
        builder->SetName(QStringLiteral("RTBuilderTable"));
        builder->SetIterationName(QStringLiteral("LIGNES"));
        builder->SetNoUserMessageOnColumWidthOver(true);
        builder->SetTableTitle(QStringLiteral("Liste des articles"));
        builder->SetLowDocCaption(QStringLiteral("Fin de la liste"));
        builder->SetLowTableHighLine(true);
        struct Column
        {
            const char *field;
            const char *title;
            int width;
            TRTDataType type;
        };
        const Column columns[] = {
            {"CODE", "Code", 8, rtdtAlphanumeric},     {"LIBELLE", "Libellé", 26, rtdtAlphanumeric},
            {"FAMILLE", "Famille", 10, rtdtAlphanumeric}, {"QTE", "Qté", 6, rtdtNumeric},
            {"PRIX", "Prix", 9, rtdtNumeric},          {"MONTANT", "Montant", 10, rtdtNumeric},
        };
        for (const Column &c : columns) {
            auto *column = new TRTBuilderTableData(&owner);
            column->SetFieldName(QString::fromUtf8(c.field));
            // The titles hold accented letters, hence the UTF-8 conversion.
            column->SetTitle(QString::fromUtf8(c.title));
            column->SetDisplayWidth(c.width);
            column->SetDataType(c.type);
            if (c.type == rtdtNumeric) {
                column->SetDisplayFormat(QStringLiteral("#,##0.00"));
                column->SetFieldAlignment(rtfaRightJustify);
            }
            column->SetRightLine(true);
            column->SetParentBuilder(builder);
            column->SetVisible(true);
        }
        builder->SetStream(&stream);
        builder->Execute();
        // Drops the pointer to the caller's stream before the builder is destroyed.
        builder->SetStream(nullptr);
    }

    static QList<rgfixtures::TableRow> articles(int rows)
    {
        QList<rgfixtures::TableRow> table;
        table.reserve(rows);
        for (int row = 1; row <= rows; ++row) {
            // Runs from 1 to 97 and is never zero: row 96 gives 97, row 97 gives 1.
            const int quantity = row % 97 + 1;
            // From 1.00 (row 1000) to 370.63 (row 999). Row 1 has quantity 2 and price 1.37, so
            // its amount is 2.74.
            const double price = (row % 1000) * 0.37 + 1;
            table << rgfixtures::TableRow{
                {QStringLiteral("CODE"), QStringLiteral("A%1").arg(row, 6, 10, QLatin1Char('0'))},
                {QStringLiteral("LIBELLE"), QStringLiteral("Article de la ligne %1").arg(row)},
                {QStringLiteral("FAMILLE"), QStringLiteral("Famille %1").arg(row % 23)},
                {QStringLiteral("QTE"), QString::number(quantity)},
                {QStringLiteral("PRIX"), QString::number(price, 'f', 2)},
                {QStringLiteral("MONTANT"), QString::number(price * quantity, 'f', 2)},
            };
        }
        return table;
    }

    std::unique_ptr<THeadlessForm> m_form;
    TRGReport *m_report = nullptr;
};

} // namespace bench
