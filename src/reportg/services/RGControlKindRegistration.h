#pragma once
// Fills the control-kind table (RGControlKindTable): for each kind of report
// control, the answers of the rooms that lay it out, draw it, export it and
// edit it in the preview. One line per kind; a derived class takes its
// ancestor's answers.
void rgRegisterControlKinds();
