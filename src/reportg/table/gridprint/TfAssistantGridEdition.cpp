/*
 * Builds the grid print template in code and writes it as a component stream. The constructor
 * creates the report, then the bands, the design and generation interfaces, the data fields and
 * last the controls that show them; later steps use pointers set by earlier ones, so the order
 * matters. GridEditionLoading keeps these components in the loading state until finish.
 * WriteToStream then saves the completed form.
 */
#include "TfAssistantGridEdition.h"

#include "platform/component/Writer.h"
#include "platform/graphics/TFont.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/base/RGReportTypes.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/design/TRGInterfaceDesigning.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGUniqueField.h"

#include <QList>

namespace {

// The components are set up as a form stream leaves them: marked as loading
// while their properties are set, so that nothing is measured, aligned or
// looked up in a design interface, then told they are loaded, the form
// first. Only an expression that must carry its parsed tree is set later.
class GridEditionLoading
{
public:
    explicit GridEditionLoading(TfAssistantGridEdition &form) : m_form(form)
    {
        form.BeginLoading();
        m_loading.append(&form);
    }

    template <class T>
    T *create(const char *name)
    {
        // The form owns the component and frees it. The name must be unique within the form, since
        // component streams refer to components by name.
        auto *component = new T(&m_form);
        component->SetName(QString::fromLatin1(name));
        component->BeginLoading();
        m_loading.append(component);
        return component;
    }

    void finish()
    {
        // Iterates over a copy with m_loading already emptied, so a Loaded call that leads back
        // here neither disturbs the loop nor notifies a component twice.
        const QList<TComponent *> loading = m_loading;
        m_loading.clear();
        for (TComponent *component : loading)
            component->Loaded();
    }

private:
    TfAssistantGridEdition &m_form;
    QList<TComponent *> m_loading;
};

// What differs between the bands; left edge 0 and width 733 are common to all five.
struct GridEditionBand
{
    int top;
    int height;
    TRGLowMode lowMode;
};

void gridEditionFont(TFont &font, int height, TFontStyles style)
{
    font.SetName(QStringLiteral("Arial"));
    // By the Windows font convention a negative height is the character height without internal
    // leading. At 96 pixels per inch, -11 gives 11 * 72 / 96 = 8.25 points and -13 gives 9.75.
    font.SetHeight(height);
    font.SetColor(clBlack);
    font.SetStyle(style);
}

} // namespace

TfAssistantGridEdition::TfAssistantGridEdition(TComponent *owner) : THeadlessForm(owner)
{
    RegisterReportModelClasses();
    GridEditionLoading loading(*this);
    SetName(QStringLiteral("fAssistantGridEdition"));
    SetCaption(QStringLiteral("fGridEdition"));
    gridEditionFont(*Font(), -11, TFontStyles());
    SetPixelsPerInch(DesignPixelsPerInch);
    SetClientWidth(733);
    SetClientHeight(370);

    RGReport = loading.create<TRGReport>("RGReport");

    // Ties each band in twice: as a child control of the form and as the report's structure at
    // index. RGReport must exist before the first call.
    const auto band = [&](const char *name, int index, const GridEditionBand &b) {
        auto *structure = loading.create<TRGStructure>(name);
        structure->SetBounds(0, b.top, 733, b.height);
        structure->SetLowMode(b.lowMode);
        structure->SetParent(this);
        RGReport->SetStructure(index, structure);
        return structure;
    };
    // The bands stack without gaps: 0 + 17 = 17, 17 + 113 = 130, 130 + 160 = 290, 290 + 40 = 330,
    // and 330 + 40 = 370, the client height. Changing one height means moving the bands below it
    // and adjusting the client height.
    RGStructure1 = band("RGStructure1", TRGReport::HighDocumentIndex, {0, 17, rglmFixFrame});
    RGStructure2 = band("RGStructure2", TRGReport::HighPageIndex, {17, 113, rglmFixFrame});
    RGStructure3 = band("RGStructure3", TRGReport::BodyIndex, {130, 160, rglmFixFrame});
    RGStructure3->SetBorderStyle(bsSingle);
    RGStructure4 = band("RGStructure4", TRGReport::LowPageIndex, {290, 40, rglmMobile});
    RGStructure5 = band("RGStructure5", TRGReport::LowDocumentIndex, {330, 40, rglmFixFrame});

    RGInterfaceDesigning1 = loading.create<TRGInterfaceDesigning>("RGInterfaceDesigning1");
    RGInterfaceGenerating1 = loading.create<TRGInterfaceGenerating>("RGInterfaceGenerating1");

    RGReport->SetTitle(QStringLiteral("Génération par défaut"));
    RGReport->SetCurrencyRate(6.55957L);
    // Sections are split by semicolons, for positive, negative and zero. Under Delphi's rules the
    // empty second section falls back on the first, and a lone # prints nothing for zero.
    RGReport->SetCurrencyNationalDisplayFormat(QStringLiteral("###,###,##0.00 F;;#"));
    RGReport->SetCurrencyEuroDisplayFormat(QStringLiteral("###,###,##0.00 Eur;;#"));
    RGReport->SetDateTimeDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    RGReport->SetDisplayField(rgdfDisplayFormat);
    RGReport->SetNumericDisplayFormat(QStringLiteral("##,###,##0.00;;#"));
    RGReport->SetInterfaceDesigning(RGInterfaceDesigning1);
    RGReport->SetInterfaceGenerating(RGInterfaceGenerating1);

    // The application name is the key under which the printing side supplies the value, for
    // example ZZTITRE for the title and ZZDATEDUJOUR for the print date, so it must match the name
    // used there.
    const auto unique = [&](const char *name, const char *applicationName, TRGDataType type, int size,
                            const QString &description) {
        auto *field = loading.create<TRGUniqueField>(name);
        field->SetDataType(type);
        field->SetApplicationName(QString::fromLatin1(applicationName));
        field->SetSize(std::uint32_t(size));
        field->SetDescription(description);
        return field;
    };
    rgufCodeSocie = unique("rgufCodeSocie", "ZZCODESOCIE", rgdtAlphanumeric, 7, QStringLiteral("Code de la société"));
    rgufLibSocie = unique("rgufLibSocie", "ZZLIBSOCIETE", rgdtAlphanumeric, 30, QStringLiteral("Libellé de la société"));
    rgufCopyRightClient = unique("rgufCopyRightClient", "ZZCOPYRIGHTCLIENT", rgdtAlphanumeric, 34,
                                 QStringLiteral("Copyright client"));
    rgufDateEntreeLogiciel = unique("rgufDateEntreeLogiciel", "ZZDATEDUJOUR", rgdtDateTime, 0,
                                    QStringLiteral("Date d'entrée dans logiciel"));
    rgufDateEntreeLogiciel->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    rgcfNrPage = loading.create<TRGCalculField>("rgcfNrPage");
    rgcfNrPage->SetDataType(rgdtNumeric);
    rgcfNrPage->SetDisplayFormat(QStringLiteral("##,###,##0;;#"));
    rgufZZREFERENCE = unique("rgufZZREFERENCE", "ZZREFERENCE", rgdtAlphanumeric, 30,
                             QStringLiteral("Référence du n°de pièce"));
    rgcfDateInventaire = loading.create<TRGCalculField>("rgcfDateInventaire");
    rgcfDateInventaire->SetDataType(rgdtAlphanumeric);
    // It names a field this form does not hold and is placed nowhere: kept
    // as text, as a stream without its tree would give it.
    rgcfDateInventaire->Formula()->SetExpression(
        QStringLiteral("\"Inventaire du \" + Chaine(ZZDATEINVENTAIRE, \"dd/mm/yyyy\")"));
    rgufTitre = unique("rgufTitre", "ZZTITRE", rgdtAlphanumeric, 7, QStringLiteral("Titre de l'état"));
    rgufDescription = unique("rgufDescription", "ZZDESCRIPTION", rgdtAlphanumeric, 7,
                             QStringLiteral("Description de l'état"));

    // Coordinates are relative to the band, as the control's parent is the band. The title at top
    // 61 in RGStructure2 thus lies at 17 + 61 = 78 on the form.
    struct Placement
    {
        TRGStructure *band;
        int left, top, width, height;
    };
    // A control shows either a data field or fixed text. Fixed texts pass null for customField and
    // xmlName and set their text afterwards; a data field must already be created here, because a
    // null pointer is skipped without an error.
    const auto field = [&](const char *name, const Placement &at, TRGCustomField *customField,
                           const char *xmlName) {
        auto *control = loading.create<TRGField>(name);
        control->SetParent(at.band);
        control->SetBounds(at.left, at.top, at.width, at.height);
        if (customField)
            control->SetCustomField(customField);
        if (xmlName)
            control->SetXMLFieldName(QString::fromLatin1(xmlName));
        return control;
    };
    rgfCodeSocieteEntete = field("rgfCodeSocieteEntete", {RGStructure2, 8, 8, 70, 14}, rgufCodeSocie,
                                 "CODE_DE_LA_SOCIETE");
    rgfCodeSocieteEntete->SetDisplayFormat(QStringLiteral("rgufCodeSocie"));
    rgfLibSocieteEntete = field("rgfLibSocieteEntete", {RGStructure2, 80, 8, 300, 14}, rgufLibSocie,
                                "LIBELLE_DE_LA_SOCIETE");
    // The two labels end at 571 + 94 = 665, five pixels before the values that start at 670. Their
    // automatic size is off so that right alignment works within the full width.
    RGField24 = field("RGField24", {RGStructure2, 571, 8, 94, 14}, nullptr, nullptr);
    RGField24->SetAlignment(taRightJustify);
    RGField24->SetFixedText(QStringLiteral("Edition du"));
    RGField24->SetAutoSize(false);
    RGField25 = field("RGField25", {RGStructure2, 670, 8, 58, 14}, rgufDateEntreeLogiciel,
                      "DATE_D_ENTREE_DANS_LOGICIEL");
    RGField25->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    RGField26 = field("RGField26", {RGStructure2, 571, 24, 94, 14}, nullptr, nullptr);
    RGField26->SetAlignment(taRightJustify);
    RGField26->SetFixedText(QStringLiteral("Page"));
    RGField26->SetAutoSize(false);
    RGField27 = field("RGField27", {RGStructure2, 670, 24, 66, 14}, rgcfNrPage, "rgcfNrPage");
    RGField27->SetDisplayFormat(QStringLiteral("##,###,##0;;#"));
    rgfTitre = field("rgfTitre", {RGStructure2, 40, 61, 665, 38}, rgufTitre, "TITRE_DE_L_ETAT");
    rgfTitre->SetAlignment(taCenter);
    rgfTitre->SetAutoSize(false);
    gridEditionFont(*rgfTitre->Font(), -13, FontStyleBit(fsBold));
    // Keeps the title's own bold font from being replaced by the parent's.
    rgfTitre->SetParentFont(false);
    rgfCopyRightClient = field("rgfCopyRightClient", {RGStructure4, 200, 4, 340, 14}, rgufCopyRightClient,
                               "COPYRIGHT_CLIENT");
    rgfCopyRightClient->SetAlignment(taCenter);
    rgfCopyRightClient->SetAutoSize(false);

    // Ends the loading state once parents, bounds and links are set. A component created through
    // loading after this would not get its Loaded call.
    loading.finish();

    // The page number is computed from the tree the stream carries, so the
    // formula is parsed once everything is in place.
    rgcfNrPage->Formula()->SetExpression(QStringLiteral("Page()"));
}

void TfAssistantGridEdition::WriteToStream(TStream &stream)
{
    TWriter writer(stream);
    writer.WriteRootComponent(this);
}
