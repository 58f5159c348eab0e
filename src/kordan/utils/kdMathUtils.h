#pragma once
// Rounding, tolerant comparison and lenient parsing of the framework's numbers
// (Extended values: long double).
#include <QString>

// Ceiling and floor as whole numbers in floating form.
long double kdCeil(long double X);
long double kdFloor(long double X);
int kdMax(int A, int B);
int kdMin(int A, int B);

// Rounds Value to Decimals places (none when Decimals <= 0). Mode 0: halves
// away from zero; mode 1: up (towards plus infinity); any other mode: down.
// Modes 1 and up first round the scaled value to 2 places in mode 0, so that
// representation noise (267.0000000001) does not move it. Returns Value
// unchanged when the computation overflows.
long double kdRound(int Mode, int Decimals, long double Value);

// Text with the settings' thousands separators, blanks and currency string
// removed, read by StrToFloat (and raising its EConvertError).
long double kdStrToFloatEx(const QString &Text);

// A Tolerance of 0 means 1e-12 relative to the smaller magnitude, at least 1e-12.
bool kdSameFloat(long double A, long double B, long double Tolerance);
// 0 when kdSameFloat, 1 when A > B, -1 when A < B.
int kdCompareFloat(long double A, long double B, long double Tolerance);
