#pragma once
// Page titles of a generation and the text shown while a page is made.
#include <QString>

// The title after runningTitle: a number after the last " - " is counted
// on ("Ventes - 3" gives "Ventes - 4", "Ventes - 2024" gives
// "Ventes - 2025"); without one, " - 2" is added once pages exist.
QString rgNextPageTitle(const QString &runningTitle, int pageCount);
// The title of the page that follows pageCount generated pages: the first
// title for the first page, then counted on ("Liste", "Liste - 2",
// "Liste - 3"); an empty title stays empty.
QString rgPageTitle(const QString &runningTitle, int pageCount);
// "Veuillez patienter, ..." with %d for the page number; pass: 0 outside a
// two-pass run, 1 or 2 within one.
QString rgGenerationWaitMessage(int pass);
