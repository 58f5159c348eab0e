#pragma once
// The key a password gives a Paradox table: the 32-bit value the header of
// a table protected by that password stores (see ParadoxCipher).
#include <QString>
#include <cstdint>

// Computed by pxlib, which writes protected tables the engine reads; 0 when
// pxlib cannot compute it. The password is taken in Latin-1.
std::uint32_t paradoxPasswordKey(const QString &password);
