#pragma once
// What group heads and feet have in common: the descriptors of one kind,
// their break fields, the band's file settings, colour and caption with
// the break value beside it.
#include <vector>

class TFont;
class TRGCustomField;
class TRGField;
class TRGGroup;
class TRTBuilderGroup;
struct RTTableBuild;

// A group descriptor with its band height.
struct RTGroupBand
{
    const TRTBuilderGroup *descriptor = nullptr;
    int height = 0;
    // What breaks the group: the iterate field of its column, or for a
    // linked group the calculated join of the earlier breaks.
    TRGCustomField *breakField = nullptr;
};

// The builder's groups of one kind in list order, with their break fields:
// linked when the builder links its groups, each one from the second on
// joining the previous break.
std::vector<RTGroupBand> rtGroupBands(RTTableBuild &build, bool low);
// The font of a group's caption and value: the builder's while it imposes
// its font.
const TFont &rtGroupFont(const RTTableBuild &build, const TRTBuilderGroup &descriptor);
// The band's file-name expression and whether it starts a new file.
void rtApplyGroupFile(TRGGroup &group, const TRTBuilderGroup &descriptor);
// Rectangle of the group colour (none for white) over the band whose form
// top is bandTop.
void rtBuildGroupColor(RTTableBuild &build, const RTGroupBand &band, int bandTop);

// The caption at its indent and the break value right of it, in group.
struct RTGroupCaption
{
    TRGField *caption = nullptr;
    TRGField *value = nullptr;
};
RTGroupCaption rtBuildGroupCaption(RTTableBuild &build, const RTGroupBand &band, TRGGroup &group);
