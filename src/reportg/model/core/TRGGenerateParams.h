#pragma once
// The options of one generation: passed by value from the run through the
// report into its page generator, and by reference to the report-chaining
// events so that a handler may change those of the next report. Flags are
// off and numbers 0 unless set, except PDFParams.Enabled.
#include <QString>

struct TRGPDFParams
{
    // PDF output is allowed (the standard preview shows its PDF buttons);
    // the run honours it only when FileName is given.
    bool Enabled = true;
    // The PDF file to write; its extension is forced to ".pdf".
    QString FileName;
    // While the PDF is written, every page is printed as well.
    bool PrintToo = false;
    // Pictures: 0 none, 1 10 %, 2 25 %, 3 50 %, 4 75 %, 5 100 %.
    int JPEGQuality = 0;
    // The preview asks the file name with a save dialog before writing.
    bool AskFileName = false;
};

struct TRGGenerateParams
{
    // Only the controls bound to data are drawn (pre-printed forms).
    bool DataOnly = false;
    // Detail fields without detail lines generate theirs; forced off by
    // IgnoreConditions.
    bool ExpandDetails = false;
    // Blank form: one empty occurrence per iteration, every condition true,
    // no data asked; field controls print their field's name.
    bool IgnoreConditions = false;
    // 0: snapshot renewed, the report's printer settings applied, pages keep
    // the device mode; 1: snapshot renewed, the run's settings applied (with
    // Draft), pages keep none; 2: the printer is not touched.
    int UseCurrentSettings = 0;
    TRGPDFParams PDFParams;
    // Monochrome at the lowest quality, no images, no fill, white chart
    // backgrounds.
    bool Draft = false;
    // No fill and white chart backgrounds; colours and images stay.
    bool NoFill = false;
    // Label positions left empty at the start of a label report.
    int SkippedLabels = 0;
    bool ForceAutoSize = false;
    // 0 any side; else the side (1 or 2 of a duplex print) each document
    // starts on.
    int StartSide = 0;
    // Forces DataOnly, but fields showing a fixed text are still drawn.
    bool ForceDataOnly = false;
    // Groups never start a new output file.
    bool NoFileSplit = false;
    // Generate twice so that page-count expressions know the page count.
    bool TwoPass = false;
    // In edit mode pages are validated without asking.
    bool AutoValidate = false;
};
