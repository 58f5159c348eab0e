#pragma once
// The iterate field that carries a column's value in a built table.
class TRGIterateField;
class TRTBuilderTableData;
struct RTTableBuild;

// The built iteration's iterate field of column, found or made, described
// (type, size, display format) as the report's designing interface answers
// for the column's field name.
TRGIterateField *rtColumnValueField(RTTableBuild &build, const TRTBuilderTableData &column);
