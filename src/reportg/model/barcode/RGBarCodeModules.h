#pragma once
// Widths of the elements of a bar code and what each module of an encoded
// string draws (RGBarCodeEncoder gives the alphabet). Widths are pixels at
// zoom 1, kept as full integers: a module of 49 pixels at ratio 3 gives
// wide elements of 147 and 294 pixels.
#include "RGBarCodeEncoder.h"

#include <QString>

enum class RGBarCodeModuleKind { Space, Bar, HalfBar };

struct RGBarCodeWidths
{
    // Classes 0 to 3: module, round(module x ratio), 3/2 and twice the latter.
    int Width[4] = {0, 0, 0, 0};

    // module and ratio as given (the ratio already limited).
    static RGBarCodeWidths Of(int module, double ratio);
    bool operator==(const RGBarCodeWidths &) const = default;
};

class RGBarCodeModules
{
public:
    // The ratio the symbology is drawn with: at least 2.25 and at most 3 for
    // Matrix 2 of 5; at least 2 and at most 3 for the symbologies of fixed
    // wide-to-narrow ratio; as given for those whose elements are counted in
    // modules (MSI, POSTNET, Code 93, Code 128, EAN 128).
    static double LimitedRatio(TRGBarCodeType type, double ratio);
    // Width (round(zoom x the class width)) and kind of module; false for a
    // character outside the alphabet, with width and kind untouched.
    static bool ModuleProps(QChar module, const RGBarCodeWidths &widths, long double zoom, int &width,
                            RGBarCodeModuleKind &kind);
    // Sum of the widths of modules at zoom; characters outside the alphabet
    // count nothing.
    static qint64 TotalWidth(const QString &modules, const RGBarCodeWidths &widths, long double zoom);
};
