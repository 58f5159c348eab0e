#include "kdWizardForm.h"

void TkdWizardForm::SetLookDefaults()
{
    SecondFontName = QStringLiteral("Arial");
    FirstFontName = QStringLiteral("Segoe UI");
    BackgroundColor = clWindow;
    NavigationColor = RGB(240, 240, 240);
    TitleColor = RGB(19, 112, 171);
    LinkTitleColor = RGB(0, 2, 98);
    SubTitleColor = RGB(87, 87, 87);
}
