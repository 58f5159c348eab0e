#pragma once
// The settings a page is laid out and printed with, in place of the
// platform's device mode: a plain value that compares whole. The numbers are
// the system's (orientation 1 portrait, 2 landscape; paper sizes and sources
// by their numbers; lengths in tenths of a millimetre); DriverBytes are the
// printer driver's own settings, kept as given and never read here.
#include <QByteArray>
#include <QString>

struct PageSetup
{
    QString PrinterName;
    int Orientation = 1;
    int PaperSize = 9; // A4
    int PaperLength = 2970;
    int PaperWidth = 2100;
    int PaperSource = 0;
    int Copies = 1;
    bool Collate = false;
    int Color = 1;
    int Duplex = 1;
    int PrintQuality = 0;
    QByteArray DriverBytes;

    bool isLandscape() const { return Orientation == 2; }

    friend bool operator==(const PageSetup &, const PageSetup &) = default;
};
