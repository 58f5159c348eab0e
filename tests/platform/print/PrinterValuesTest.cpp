// The virtual test printers and the page setup value.
#include "platform/print/VirtualPrinter.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

// At 600x300 only the vertical figures halve: 7016 becomes 3508 and the offset 100 becomes 50,
// while the horizontal ones stay.
TEST(VirtualPrinter, A4AtBothResolutionsDescribesTheSameSheet)
{
    const struct
    {
        PrinterInfo info;
        int dpiX, dpiY;
        QSize sheet;
        QPoint offset;
    } cases[] = {
        {VirtualPrinter::a4At600(), 600, 600, QSize(4961, 7016), QPoint(100, 100)},
        // Offsets are a sixth of an inch at either resolution.
        {VirtualPrinter::a4At600x300(), 600, 300, QSize(4961, 3508), QPoint(100, 50)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dpiY);
        EXPECT_EQ(c.info.DpiX, c.dpiX);
        EXPECT_EQ(c.info.DpiY, c.dpiY);
        EXPECT_EQ(c.info.PhysicalSize, c.sheet);
        EXPECT_EQ(c.info.PrintableOffset, c.offset);
        // The offset applies on both sides: 4961 - 2 * 100 = 4761 dots across and, at 300 dpi,
        // 3508 - 2 * 50 = 3408 down.
        EXPECT_EQ(c.info.PrintableSize, c.sheet - QSize(2 * c.offset.x(), 2 * c.offset.y()));
        EXPECT_TRUE(c.info.isValid());
    }
}

TEST(VirtualPrinter, AResolutionBelowOneIsRefused)
{
    EXPECT_THROW(VirtualPrinter::a4(0, 600), EPrinter);
    EXPECT_THROW(VirtualPrinter::a4(600, -1), EPrinter);
}

// Each difference is tried alone, which is why b is reset to a before the orientation changes;
// otherwise the driver bytes would already make them unequal.
TEST(PageSetup, EqualityCoversTheDriverBytes)
{
    PageSetup a = VirtualPrinter::defaultSetup(VirtualPrinter::a4At600());
    PageSetup b = a;
    EXPECT_EQ(a, b);
    b.DriverBytes = QByteArray("\x01\x02", 2);
    EXPECT_NE(a, b);
    b = a;
    b.Orientation = 2;
    EXPECT_NE(a, b);
    EXPECT_TRUE(b.isLandscape());
}
