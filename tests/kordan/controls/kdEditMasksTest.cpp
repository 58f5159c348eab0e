#include "kordan/controls/kdEditMasks.h"
#include "platform/ui/EditMask.h"

#include <gtest/gtest.h>

TEST(kdEditMasks, DefaultMaskFollowsTheShortDateFormat)
{
    using K = TKDEditValueKind;
    struct Case { K kind; QString shortDate; QString mask; QString padded; QString displayFormat; };
    const Case cases[] = {
        {K::Date, "d/M/yyyy", "!99/99/9999;1;_", "dd/MM/yyyy", "dd/MM/yyyy"},
        {K::Date, "dd/MM/yyyy", "!99/99/9999;1;_", "", ""},
        {K::Date, "M/d/yy", "!99/99/99;1;_", "MM/dd/yy", "MM/dd/yy"},
        {K::Date, "dd.MM.yy", "!99.99.99;1;_", "", ""},
        // A date-and-time edit keeps its own display format, so its time stays shown.
        {K::DateTime, "d/M/yyyy", "!99/99/9999 !99:99;1;_", "dd/MM/yyyy", ""},
        {K::DateTime, "dd/MM/yyyy", "!99/99/9999 !99:99;1;_", "", ""},
        {K::Time, "d/M/yyyy", "!99:99;1;_", "", ""},
        {K::String, "dd/MM/yyyy", "", "", ""},
        {K::Float, "dd/MM/yyyy", "", "", ""},
    };
    for (const Case &c : cases) {
        TFormatSettings fs;
        fs.ShortDateFormat = c.shortDate;
        const TKDDefaultEditMask m = kdDefaultEditMask(c.kind, fs);
        const std::string what = c.shortDate.toStdString() + " kind " + std::to_string(int(c.kind));
        EXPECT_EQ(m.EditMask, c.mask) << what;
        EXPECT_EQ(m.PaddedDateFormat, c.padded) << what;
        EXPECT_EQ(kdDefaultDisplayFormat(c.kind, QString(), fs), c.displayFormat) << what;
    }
    TFormatSettings fs;
    fs.ShortDateFormat = QStringLiteral("d/M/yyyy");
    EXPECT_EQ(kdDefaultDisplayFormat(TKDEditValueKind::Date, "dd mmmm yyyy", fs), "dd mmmm yyyy");
}

TEST(kdEditMasks, DefaultMasksWorkInTheMaskEngine)
{
    const EditMask dateTime(kdDefaultEditMask(TKDEditValueKind::DateTime).EditMask);
    EXPECT_EQ(dateTime.emptyEditText(), "__/__/____ __:__");
    EXPECT_EQ(dateTime.paste(dateTime.emptyEditText(), 0, 0, "14/12/2026 09:30").editText, "14/12/2026 09:30");
    EXPECT_EQ(dateTime.valueFromEditText(dateTime.emptyEditText()), "  /  /       :  ");
    const EditMask time(kdDefaultEditMask(TKDEditValueKind::Time).EditMask);
    EXPECT_EQ(time.firstInvalidPosition("09:30"), -1);
    EXPECT_EQ(time.firstInvalidPosition("9_:30"), -1); // hours are optional places
}

TEST(kdEditMasks, FormatsWithoutDisplayFormatFollowTheMask)
{
    struct Case { QString mask; QString localeFormat; QString expected; };
    const Case dates[] = {
        {"!99/99/9999;1;_", "dd/MM/yy", "dd/MM/yyyy"},
        {"!99/99/0000;1;_", "dd/MM/yy", "dd/MM/yyyy"},
        {"!99/99/99;1;_", "dd/MM/yyyy", "dd/MM/yy"},
        {"!99/99/99;1;_", "d/M/yy", "d/M/yy"},
    };
    for (const Case &c : dates) {
        TFormatSettings fs;
        fs.ShortDateFormat = c.localeFormat;
        EXPECT_EQ(kdDateFormatForMask(c.mask, fs), c.expected) << c.mask.toStdString();
    }
    const Case times[] = {
        {"!99:99;1;_", "h:mm", "hh:mm"},
        {"!9:99;1;_", "hh:mm", "h:mm"},
        {"!99:99;1;_", "HH:mm", "HH:mm"},
    };
    for (const Case &c : times) {
        TFormatSettings fs;
        fs.ShortTimeFormat = c.localeFormat;
        EXPECT_EQ(kdTimeFormatForMask(c.mask, fs), c.expected) << c.mask.toStdString();
    }
}
