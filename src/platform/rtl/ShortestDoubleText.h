#pragma once
// A double as the shortest decimal text that reads back as the same double
// (std::to_chars), laid out as QString::number(value, 'g', 17) lays it out:
// plain digits while the decimal exponent is from -4 to 16, otherwise
// d.ddde+XX; "nan", "inf", "-inf"; zero of either sign is "0". Only the
// digits the round trip does not need are gone (0.1, not 0.10000000000000001).

// The most characters writeShortestDouble writes.
constexpr int ShortestDoubleMaxLength = 24;

// Writes the text at out and returns its end.
char *writeShortestDouble(char *out, double value);
