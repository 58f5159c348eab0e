#include "Extended.h"

#include <bit>

namespace {

// The x87 register image as the compiler stores a long double: significand,
// then sign and exponent, then padding that carries nothing.
struct X87Image
{
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::uint16_t padding[3];
};
static_assert(sizeof(X87Image) == sizeof(long double));

} // namespace

ExtendedBytes ExtendedToBytes(long double value)
{
    const X87Image image = std::bit_cast<X87Image>(value);
    ExtendedBytes bytes{};
    for (int i = 0; i < 8; ++i)
        bytes[size_t(i)] = std::uint8_t(image.significand >> (8 * i));
    bytes[8] = std::uint8_t(image.signAndExponent);
    bytes[9] = std::uint8_t(image.signAndExponent >> 8);
    return bytes;
}

long double ExtendedFromBytes(const std::uint8_t *data)
{
    X87Image image{};
    for (int i = 0; i < 8; ++i)
        image.significand |= std::uint64_t(data[i]) << (8 * i);
    image.signAndExponent = std::uint16_t(data[8] | (data[9] << 8));
    return std::bit_cast<long double>(image);
}

long double ExtendedFromBytes(const ExtendedBytes &bytes)
{
    return ExtendedFromBytes(bytes.data());
}
