#pragma once
// Fills the control kind table (model/core/RGControlKindTable.h): one line
// per kind of report control, naming what each room above the model does
// for it. A class without a line takes its nearest ancestor's answers.
void rgRegisterControlKinds();
