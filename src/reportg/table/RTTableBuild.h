#pragma once
// The steps that build one table into a report form. TRTBuilderTable::
// Execute runs them in this order, each under its failure message; every
// step raises on failure and creates its components with the report form
// as owner. Lengths are report-form pixels.
#include "RTTableLayout.h"

class THeadlessForm;
class TRGCustomField;
class TRGGroup;
class TRGIterateField;
class TRGIteration;
class TRGReport;
class TRGStructure;
class TRTBuilderTable;

// What the steps share while one table is built.
struct RTTableBuild
{
    const TRTBuilderTable &builder;
    // Computed before the build; the steps keep bodyOffset, runningHeight,
    // tableTop and (once the header band exists) titleBandHeight.
    RTTableLayout &layout;
    THeadlessForm &form;
    TRGReport &report;

    // Set by rtBuildBody.
    TRGStructure *body = nullptr;
    // Set by rtBuildTableHead.
    TRGIteration *iteration = nullptr;
    // The iteration's constant field (application name: the iteration's
    // IterationName), break field of the header band.
    TRGIterateField *constantField = nullptr;
    TRGGroup *headerGroup = nullptr;
    // Break field of the last group built; the constant field when none.
    TRGCustomField *lastBreakField = nullptr;
};

// The HighDocument and HighPage structures when asked for and missing;
// runningHeight grows by the heights of those present.
void rtBuildHighDocument(RTTableBuild &build);
void rtBuildHighPage(RTTableBuild &build);
// The Body: found or made, grown by the table height, the shapes below it
// moved; bodyOffset and runningHeight set.
void rtBuildBody(RTTableBuild &build);
// Table title and description, the iteration and the header band; sets
// tableTop.
void rtBuildTableHead(RTTableBuild &build);
// The high group bands, in list order, with their captions and take-back.
void rtBuildGroupHeads(RTTableBuild &build);
// The data row: background, values or check boxes, right lines.
void rtBuildDataRow(RTTableBuild &build);
// Document foot, table foot and low group bands.
void rtBuildFeet(RTTableBuild &build);
// The LowPage and LowDocument structures when asked for and missing.
void rtBuildLowPage(RTTableBuild &build);
void rtBuildLowDocument(RTTableBuild &build);
// The table's left and right border lines.
void rtBuildBorders(RTTableBuild &build);
