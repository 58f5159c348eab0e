#pragma once
// Registers the headless controls with the class registry, so that streams
// and create-by-name find them: TControl, TWinControl, TGraphicControl and
// the headless form under "TForm". Harmless when called again.
void RegisterControlClasses();
