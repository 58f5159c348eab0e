#pragma once
// Field names that the wizard's tables, its grids, its parameter file and
// the price-list module share.
#include <QLatin1String>

// The new VAT code of an article row and of a price row (also the parameter
// file's attribute for it).
inline constexpr QLatin1String ChampNouveauTVACode("NouveauTVACode");
