// The template of grid printing as the grid print receives it: the form
// written as a component stream and read back holds its bands, fields and
// report settings; the table builder puts a table in its empty Body and
// leaves the page header and foot as they were.
#include "reportg/table/gridprint/TfAssistantGridEdition.h"

#include "reportg/engine/support/EngineFixture.h"
#include "reportg/table/BuilderFixtures.h"

#include "platform/component/Reader.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/engine/TRGLayoutControls.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/design/TRGInterfaceDesigning.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGUniqueField.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The template written as the caller writes it, then read back as the
// table builder reads it.
struct StreamedGridEdition
{
    StreamedGridEdition()
    {
        {
            // The inner scope destroys the written form before reading begins, so what is read
            // back can come from the stream alone.
            TfAssistantGridEdition edition(nullptr);
            edition.WriteToStream(stream);
        }
        // Writing leaves the position behind the last byte; without the rewind the reader would
        // find nothing to read.
        stream.SetPosition(0);
        TReader reader(stream);
        // The reader fills a form that already exists, and the report is then looked up in it by
        // component name. If it is absent or of another type the pointer is null, which is why
        // tests assert it before use.
        reader.ReadRootComponent(form.get());
        report = dynamic_cast<TRGReport *>(form->FindComponent(QStringLiteral("RGReport")));
    }

    // A missing component and one of the wrong type both come back as null, so callers check the
    // result. The pointer is borrowed from the form and lasts no longer than this fixture.
    template <class T>
    T *find(const char *name) const
    {
        return dynamic_cast<T *>(form->FindComponent(QString::fromLatin1(name)));
    }

    TMemoryStream stream;
    // Member initializers run before the constructor's body, so the form is there when the reader
    // needs it. The report pointer below refers into this form and owns nothing.
    std::unique_ptr<THeadlessForm> form = std::make_unique<THeadlessForm>(nullptr);
    TRGReport *report = nullptr;
};

TEST(TfAssistantGridEdition, FormAndReportReadBackWithTheirSettings)
{
    StreamedGridEdition t;
    EXPECT_EQ(t.form->Name(), QStringLiteral("fAssistantGridEdition"));
    EXPECT_EQ(t.form->Caption(), QStringLiteral("fGridEdition"));
    EXPECT_EQ(t.form->PixelsPerInch(), 96);
    EXPECT_EQ(t.form->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(t.form->Font()->Height(), -11);
    EXPECT_EQ(t.form->Font()->Color(), clBlack);

    ASSERT_NE(t.report, nullptr);
    EXPECT_EQ(t.report->Title(), QStringLiteral("Génération par défaut"));
    // Compared exactly and in long double: where that type is wider than double, a rate narrowed
    // to double on its way through the stream would no longer be equal.
    EXPECT_EQ(t.report->CurrencyRate(), 6.55957L);
    EXPECT_EQ(t.report->CurrencyNationalDisplayFormat(), QStringLiteral("###,###,##0.00 F;;#"));
    EXPECT_EQ(t.report->CurrencyEuroDisplayFormat(), QStringLiteral("###,###,##0.00 Eur;;#"));
    EXPECT_EQ(t.report->DateTimeDisplayFormat(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(t.report->DisplayField(), rgdfDisplayFormat);
    EXPECT_EQ(t.report->NumericDisplayFormat(), QStringLiteral("##,###,##0.00;;#"));
    EXPECT_EQ(t.report->InterfaceDesigning(), t.find<TRGInterfaceDesigning>("RGInterfaceDesigning1"));
    EXPECT_EQ(t.report->InterfaceGenerating(), t.find<TRGInterfaceGenerating>("RGInterfaceGenerating1"));
    // Two null pointers would satisfy the equalities above, so presence is checked separately.
    EXPECT_NE(t.report->InterfaceDesigning(), nullptr);
    EXPECT_NE(t.report->InterfaceGenerating(), nullptr);
}

// The expected state of one band. Left edge and width are not listed, as the test requires 0 and
// 733 of every band.
struct BandRow
{
    const char *name;
    int index;
    int top;
    int height;
    TRGLowMode lowMode;
    TBorderStyle border;
    int controls;
};

TEST(TfAssistantGridEdition, BandsReadBackInTheirPlaces)
{
    // Each band starts where the one before ends: 0 + 17 = 17, 17 + 113 = 130, 130 + 160 = 290,
    // 290 + 40 = 330. Changing one height therefore moves each top below it.
    const BandRow rows[] = {
        {"RGStructure1", TRGReport::HighDocumentIndex, 0, 17, rglmFixFrame, bsNone, 0},
        {"RGStructure2", TRGReport::HighPageIndex, 17, 113, rglmFixFrame, bsNone, 7},
        {"RGStructure3", TRGReport::BodyIndex, 130, 160, rglmFixFrame, bsSingle, 0},
        {"RGStructure4", TRGReport::LowPageIndex, 290, 40, rglmMobile, bsNone, 1},
        {"RGStructure5", TRGReport::LowDocumentIndex, 330, 40, rglmFixFrame, bsNone, 0},
    };
    StreamedGridEdition t;
    ASSERT_NE(t.report, nullptr);
    for (const BandRow &row : rows) {
        // Adds the band's name to any failure in this round of the loop.
        SCOPED_TRACE(row.name);
        auto *band = t.find<TRGStructure>(row.name);
        ASSERT_NE(band, nullptr);
        // Finding the band by name is not enough: the report must hold the same object at its own
        // index, not merely a band with equal measures.
        EXPECT_EQ(t.report->GetStructure(row.index), band);
        EXPECT_EQ(band->Parent(), t.form.get());
        EXPECT_EQ(QRect(band->Left(), band->Top(), band->Width(), band->Height()),
                  QRect(0, row.top, 733, row.height));
        EXPECT_EQ(band->LowMode(), row.lowMode);
        EXPECT_EQ(band->BorderStyle(), row.border);
        // The counts of 7 and 1 add up to the eight field controls checked in the next test.
        EXPECT_EQ(band->ControlCount(), row.controls);
    }
}

// The expected state of one control. A row with no field stands for a fixed text, and its control
// must then be bound to nothing.
struct FieldControlRow
{
    const char *name;
    const char *band;
    QRect rect;
    const char *field; // the bound field's component name, or null
    const char *fixedText;
    TAlignment alignment;
    bool autoSize;
    const char *xmlName; // null: not checked (a fixed text exports nothing)
    const char *displayFormat;
    TRGDataType type;
};

TEST(TfAssistantGridEdition, FieldControlsReadBackAsPlaced)
{
    // The labels "Edition du" and "Page" are right-aligned and end at 571 + 94 = 665, while their
    // values start at 670, so a gap of 5 remains whatever the text's length. Moving a label means
    // moving its value too.
    const FieldControlRow rows[] = {
        {"rgfCodeSocieteEntete", "RGStructure2", {8, 8, 70, 14}, "rgufCodeSocie", "", taLeftJustify, true,
         "CODE_DE_LA_SOCIETE", "rgufCodeSocie", rgdtAlphanumeric},
        {"rgfLibSocieteEntete", "RGStructure2", {80, 8, 300, 14}, "rgufLibSocie", "", taLeftJustify, true,
         "LIBELLE_DE_LA_SOCIETE", "", rgdtAlphanumeric},
        {"RGField24", "RGStructure2", {571, 8, 94, 14}, nullptr, "Edition du", taRightJustify, false, nullptr, "",
         rgdtAlphanumeric},
        {"RGField25", "RGStructure2", {670, 8, 58, 14}, "rgufDateEntreeLogiciel", "", taLeftJustify, true,
         "DATE_D_ENTREE_DANS_LOGICIEL", "dd/mm/yyyy", rgdtDateTime},
        {"RGField26", "RGStructure2", {571, 24, 94, 14}, nullptr, "Page", taRightJustify, false, nullptr, "",
         rgdtAlphanumeric},
        {"RGField27", "RGStructure2", {670, 24, 66, 14}, "rgcfNrPage", "", taLeftJustify, true, "rgcfNrPage",
         "##,###,##0;;#", rgdtNumeric},
        {"rgfTitre", "RGStructure2", {40, 61, 665, 38}, "rgufTitre", "", taCenter, false, "TITRE_DE_L_ETAT", "",
         rgdtAlphanumeric},
        {"rgfCopyRightClient", "RGStructure4", {200, 4, 340, 14}, "rgufCopyRightClient", "", taCenter, false,
         "COPYRIGHT_CLIENT", "", rgdtAlphanumeric},
    };
    StreamedGridEdition t;
    for (const FieldControlRow &row : rows) {
        SCOPED_TRACE(row.name);
        auto *control = t.find<TRGField>(row.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Parent(), t.find<TRGStructure>(row.band));
        EXPECT_EQ(QRect(control->Left(), control->Top(), control->Width(), control->Height()), row.rect);
        EXPECT_EQ(control->CustomField(), row.field ? t.find<TRGCustomField>(row.field) : nullptr);
        // If the named field were missing from the form, the lookup would give null and equal an
        // unbound control. This check closes that gap.
        if (row.field) {
            EXPECT_NE(control->CustomField(), nullptr);
        }
        EXPECT_EQ(control->FixedText(), QString::fromUtf8(row.fixedText));
        EXPECT_EQ(control->Alignment(), row.alignment);
        EXPECT_EQ(control->AutoSize(), row.autoSize);
        if (row.xmlName) {
            EXPECT_EQ(control->XMLFieldName(), QString::fromLatin1(row.xmlName));
        }
        EXPECT_EQ(control->DisplayFormat(), QString::fromLatin1(row.displayFormat));
        EXPECT_EQ(control->GetDataType(), row.type);
        // Every control but the title keeps the form's font.
        const bool title = QByteArray(row.name) == "rgfTitre";
        // Negative heights measure the characters, not the line. At 96 pixels per inch, -11 is
        // about 8 points (11 x 72 / 96 = 8.25) and -13 about 10 (9.75). The title is also the only
        // bold control; the others must have an empty style set.
        EXPECT_EQ(control->Font()->Name(), QStringLiteral("Arial"));
        EXPECT_EQ(control->Font()->Height(), title ? -13 : -11);
        EXPECT_EQ(control->Font()->Style(), title ? FontStyleBit(fsBold) : TFontStyles());
        EXPECT_EQ(control->Font()->Color(), clBlack);
    }
}

// A unique field has two names: the component name finds it in the form, and the application name
// is the one by which a data source such as UniqueAnswers recognises it. Renaming the latter would
// cut the field off from its value.
struct UniqueFieldRow
{
    const char *name;
    const char *applicationName;
    TRGDataType type;
    unsigned size;
    const char *description;
    const char *displayFormat;
};

TEST(TfAssistantGridEdition, UniqueFieldsAnswerToTheirApplicationNames)
{
    // No control in the bands shows rgufZZREFERENCE or rgufDescription, so this table is what
    // notices their loss. The sizes do not cut the printed text: the title has size 7, yet the
    // last test prints the 14 characters of "Liste des taux" whole.
    const UniqueFieldRow rows[] = {
        {"rgufCodeSocie", "ZZCODESOCIE", rgdtAlphanumeric, 7, "Code de la société", ""},
        {"rgufLibSocie", "ZZLIBSOCIETE", rgdtAlphanumeric, 30, "Libellé de la société", ""},
        {"rgufCopyRightClient", "ZZCOPYRIGHTCLIENT", rgdtAlphanumeric, 34, "Copyright client", ""},
        {"rgufDateEntreeLogiciel", "ZZDATEDUJOUR", rgdtDateTime, 0, "Date d'entrée dans logiciel", "dd/mm/yyyy"},
        {"rgufZZREFERENCE", "ZZREFERENCE", rgdtAlphanumeric, 30, "Référence du n°de pièce", ""},
        {"rgufTitre", "ZZTITRE", rgdtAlphanumeric, 7, "Titre de l'état", ""},
        {"rgufDescription", "ZZDESCRIPTION", rgdtAlphanumeric, 7, "Description de l'état", ""},
    };
    StreamedGridEdition t;
    for (const UniqueFieldRow &row : rows) {
        SCOPED_TRACE(row.name);
        auto *field = t.find<TRGUniqueField>(row.name);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->ApplicationName(), QString::fromLatin1(row.applicationName));
        EXPECT_EQ(field->DataType(), row.type);
        EXPECT_EQ(field->Size(), row.size);
        // Descriptions hold accented letters and are decoded as UTF-8; read as Latin-1, each such
        // letter would become two characters. The plain ASCII names come out the same either way.
        EXPECT_EQ(field->Description(), QString::fromUtf8(row.description));
        EXPECT_EQ(field->GetDisplayFormat(), QString::fromLatin1(row.displayFormat));
    }
}

TEST(TfAssistantGridEdition, CalculatedFieldsKeepTheirFormulas)
{
    StreamedGridEdition t;
    auto *page = t.find<TRGCalculField>("rgcfNrPage");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->DataType(), rgdtNumeric);
    EXPECT_EQ(page->GetDisplayFormat(), QStringLiteral("##,###,##0;;#"));
    EXPECT_EQ(page->Formula()->Expression(), QStringLiteral("Page()"));
    // The page number is computed from the parsed tree the stream carries:
    // without it every page would print an empty number.
    ASSERT_NE(page->Formula()->Tree(), nullptr);
    // The type comes from the formula and must agree with the field's declared numeric type
    // checked above.
    EXPECT_EQ(page->Formula()->ResultType(), rgdtNumeric);

    // No control prints this field, so its type and the formula's text are checked but not its
    // parsed tree. The backslashes belong to C++: the formula itself holds plain double quotes.
    auto *inventory = t.find<TRGCalculField>("rgcfDateInventaire");
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->DataType(), rgdtAlphanumeric);
    EXPECT_EQ(inventory->Formula()->Expression(),
              QStringLiteral("\"Inventaire du \" + Chaine(ZZDATEINVENTAIRE, \"dd/mm/yyyy\")"));
}

// The builder puts the table in the empty Body, which shrinks to it; the
// page header and foot keep their fields.
TEST(TfAssistantGridEdition, TheTableBuilderPutsTheTableInTheBody)
{
    // Goes through the whole path: the template is written to a stream, the builder reads it there
    // and leaves its result in the same stream, and a new form is read from that. The checks thus
    // see what a later reader would get, not the builder's objects in memory.
    rttest::BuilderHost host;
    host.builder->SetDesignWidth(20.0L);
    host.addColumn(QStringLiteral("CODE"), 10);
    host.addColumn(QStringLiteral("LIBELLE"), 30);

    TMemoryStream stream;
    {
        TfAssistantGridEdition edition(nullptr);
        edition.WriteToStream(stream);
    }
    host.builder->SetStream(&stream);
    host.builder->Execute();
    // The stream is declared after the host and is destroyed first, so the builder must let go of
    // it before the test ends.
    host.builder->SetStream(nullptr);

    stream.SetPosition(0);
    auto form = std::make_unique<THeadlessForm>(nullptr);
    TReader reader(stream);
    reader.ReadRootComponent(form.get());
    auto *report = dynamic_cast<TRGReport *>(form->FindComponent(QStringLiteral("RGReport")));
    ASSERT_NE(report, nullptr);
    auto *body = dynamic_cast<TRGStructure *>(form->FindComponent(QStringLiteral("RGStructure3")));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(report->Body(), body);
    // Fatal because Controls(0) follows, and exact because the Body was empty: the table must be
    // the only thing added.
    ASSERT_EQ(body->ControlCount(), 1);
    auto *table = dynamic_cast<TRGIteration *>(body->Controls(0));
    ASSERT_NE(table, nullptr);
    // The bands above keep their heights, so the Body still starts at 17 + 113 = 130.
    EXPECT_EQ(body->Top(), 130);
    // The Body ends at the lower edge of the table. If the table ended at 60 inside it, the Body
    // would be 60 high instead of 160, the page foot would start at 190 and the document foot at
    // 230.
    EXPECT_EQ(body->Height(), table->Top() + table->Height());
    // The bands below follow the Body.
    EXPECT_EQ(report->LowPage()->Top(), body->Top() + body->Height());
    // The 40 is the page foot's height in the template, which the builder leaves alone.
    EXPECT_EQ(report->LowDocument()->Top(), report->LowPage()->Top() + 40);
    EXPECT_EQ(report->HighPage()->ControlCount(), 7);
    EXPECT_EQ(report->LowPage()->ControlCount(), 1);
    EXPECT_EQ(report->Title(), QStringLiteral("Génération par défaut"));
}

// Answers the unique fields as the grid print's data module does: texts by
// application name, the print date as a date.
class UniqueAnswers : public TRGInterfaceGenerating
{
public:
    // Made a component of the report's owner, so that the owner frees it; this is why the test
    // creates it with new and never deletes it. Setting it on the report puts it in the place of
    // the generating interface read from the stream.
    explicit UniqueAnswers(TRGReport &report) : TRGInterfaceGenerating(report.Owner())
    {
        SetName(QStringLiteral("UniqueAnswers"));
        report.SetInterfaceGenerating(this);
    }
    bool NeedFieldData(IRGPrint *, const TRGInterfaceIteration &, TRGCustomField *field) override
    {
        if (field->ApplicationName() == QLatin1String("ZZDATEDUJOUR"))
            field->Value() = TRGData::dateTime(EncodeDate(2026, 12, 16));
        else
            field->Value() = TRGData::alphanumeric(texts.value(field->ApplicationName()));
        return true;
    }
    QHash<QString, QString> texts;
};

// The page header prints its values on every page: the company, the date
// in its format, the page number computed from the streamed formula, the
// title; the copyright line stays empty when nobody answers it.
TEST(TfAssistantGridEdition, ThePageHeaderPrintsItsValues)
{
    enginetest::EnginePrinter printer;
    // Sets a global factory, taken back at the end of the test so that it does not reach other
    // tests.
    rgInstallLayoutControls();
    StreamedGridEdition t;
    ASSERT_NE(t.report, nullptr);
    auto *answers = new UniqueAnswers(*t.report);
    answers->texts = {{QStringLiteral("ZZCODESOCIE"), QStringLiteral("DEMO01")},
                      {QStringLiteral("ZZLIBSOCIETE"), QStringLiteral("Société Démo")},
                      {QStringLiteral("ZZTITRE"), QStringLiteral("Liste des taux")}};
    t.report->SetShownInPreview(true);
    {
        // The inner scope ends the print object before the layout factory is withdrawn and before
        // the form holding its report goes away.
        TRGPrint print(t.report, TRGGenerateParams());
        print.Start(0);
        // Three ways out: the generation is done, a call returns 0, or five pages exist. The limit
        // of five keeps a run that never finishes from hanging the test; one page is expected.
        while (!print.IsGenerationDone() && print.PageCount < 5)
            if (print.GeneratePage() == 0)
                break;
        // Fatal because the first page is read right after.
        ASSERT_EQ(print.GetPageInfos()->Count(), 1);
        QStringList texts;
        for (const PagePrimitive &p : print.GetPageInfos()->Items(0)->GetMetafile().primitives())
            if (!p.Text.isEmpty())
                texts << p.Text;
        // Seven texts for the seven controls of the page header: two fixed, four answered and the
        // "1" computed by the page formula.
        const QStringList expected = {QStringLiteral("DEMO01"), QStringLiteral("Société Démo"),
                                      QStringLiteral("Edition du"), QStringLiteral("16/12/2026"),
                                      QStringLiteral("Page"), QStringLiteral("1"), QStringLiteral("Liste des taux")};
        for (const QString &text : expected)
            EXPECT_TRUE(texts.contains(text)) << qPrintable(text) << " in " << qPrintable(texts.join(u'|'));
        EXPECT_EQ(texts.size(), expected.size()) << qPrintable(texts.join(u'|'));
    }
    rgSetLayoutControlsFactory(nullptr);
}

} // namespace
