#pragma once
// The header band of a built table: the group at the top of the iteration
// holding the column titles and under-titles on the title colour, with the
// title lines between columns, or a single line without titles.
struct RTTableBuild;

void rtBuildHeaderBand(RTTableBuild &build);
