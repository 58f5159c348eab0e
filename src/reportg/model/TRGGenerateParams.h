#pragma once
// The parameters of one generation, passed by value to the report and its
// page generator. The report model reads only the flags below.
struct TRGPDFParams
{
    // Off: the standard preview hides its PDF buttons.
    bool Enabled = true;
};

struct TRGGenerateParams
{
    TRGPDFParams PDFParams;
    // Field controls print their field's name instead of its value.
    bool FieldNameMode = false;
    // Either one: shapes are drawn without fill.
    bool NoFill = false;
    bool NoFillForPrinting = false;
    // The first is forced on when the second is on.
    bool Output = false;
    bool OutputForced = false;
};
