#pragma once
// The current assignment page: the inherited fields hold the page's old code,
// old rate, label and VAT type text.
#include "TTVA.h"

class TTVAAffectation : public TTVA
{
public:
    int NbArticles = 0;         // rows of the page
    int NbArticlesAffectes = 0; // rows that carry a new code
    // Some article of the page occurs under two VAT situations, or under two countries.
    bool PlusieursSituations = false;
    bool PlusieursPays = false;
};
