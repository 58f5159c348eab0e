#pragma once
// The template report of grid printing: a page header with the company's
// code and label, the print date, the page number and the title, an empty
// Body where the table builder puts the table, a page foot with the
// client's copyright, and the unique and calculated fields they show.
// Built in code, laid out at 96 pixels per inch with bands 733 wide.
//
// The grid print reads it from a component stream: create the form, write
// it with WriteToStream, free the form.
#include "platform/controls/THeadlessForm.h"

class TRGCalculField;
class TRGField;
class TRGInterfaceDesigning;
class TRGInterfaceGenerating;
class TRGReport;
class TRGStructure;
class TRGUniqueField;
class TStream;

class TfAssistantGridEdition : public THeadlessForm
{
    DECLARE_CLASS(TfAssistantGridEdition, THeadlessForm)
public:
    // Named "fAssistantGridEdition"; every component is owned by the form.
    explicit TfAssistantGridEdition(TComponent *owner);

    // The form and what it holds, as a component stream written at the
    // stream's position.
    void WriteToStream(TStream &stream);

    // Bands, from the top of the form.
    TRGStructure *RGStructure1 = nullptr; // HighDocument, empty
    TRGStructure *RGStructure2 = nullptr; // HighPage
    TRGStructure *RGStructure3 = nullptr; // Body, empty: the table goes here
    TRGStructure *RGStructure4 = nullptr; // LowPage
    TRGStructure *RGStructure5 = nullptr; // LowDocument, empty

    // Field controls of the page header and page foot.
    TRGField *rgfCodeSocieteEntete = nullptr;
    TRGField *rgfLibSocieteEntete = nullptr;
    TRGField *RGField24 = nullptr; // "Edition du"
    TRGField *RGField25 = nullptr; // the print date
    TRGField *RGField26 = nullptr; // "Page"
    TRGField *RGField27 = nullptr; // the page number
    TRGField *rgfTitre = nullptr;
    TRGField *rgfCopyRightClient = nullptr;

    TRGReport *RGReport = nullptr;
    TRGInterfaceDesigning *RGInterfaceDesigning1 = nullptr;
    TRGInterfaceGenerating *RGInterfaceGenerating1 = nullptr;

    // Fields the application answers (by the names "ZZ...") and fields the
    // report computes.
    TRGUniqueField *rgufCodeSocie = nullptr;
    TRGUniqueField *rgufLibSocie = nullptr;
    TRGUniqueField *rgufCopyRightClient = nullptr;
    TRGUniqueField *rgufDateEntreeLogiciel = nullptr;
    TRGCalculField *rgcfNrPage = nullptr;
    TRGUniqueField *rgufZZREFERENCE = nullptr;
    TRGCalculField *rgcfDateInventaire = nullptr;
    TRGUniqueField *rgufTitre = nullptr;
    TRGUniqueField *rgufDescription = nullptr;
};
