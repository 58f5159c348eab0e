#pragma once
// The buttons of a dataset navigator, in the platform's order.
#include <QFlags>

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
constexpr int NavigateBtnCount = 10;

using TButtonSet = unsigned; // bits 1 << TNavigateBtn

constexpr TButtonSet navigateButton(TNavigateBtn button)
{
    return 1u << button;
}
constexpr TButtonSet AllNavigateButtons = (1u << NavigateBtnCount) - 1;
