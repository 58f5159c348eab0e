#pragma once
// The platform's Extended on disk and in streams: 10 bytes, little-endian,
// the 64-bit significand (explicit integer bit) then sign and 15-bit
// exponent. Packed field by field, so every value (denormals, infinities,
// NaN payloads, -0) comes back bit for bit.
#include <array>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
              "Extended needs the x87 80-bit long double");

using ExtendedBytes = std::array<std::uint8_t, 10>;

ExtendedBytes ExtendedToBytes(long double value);
long double ExtendedFromBytes(const ExtendedBytes &bytes);
// From 10 bytes at data.
long double ExtendedFromBytes(const std::uint8_t *data);
