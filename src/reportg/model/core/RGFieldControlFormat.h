#pragma once
// The display format a field's first text control proposes to the
// application that fills the field. The generation interface asks; the
// controls room, which knows the text controls, answers it
// (controls/RGNextFieldControl.cpp).
#include <QString>

class IRGPrint;
class TRGCustomField;

// The first text field control showing Field among the components of
// Field's owner: the format of its display-format style when Print gives
// one, else its own display format; empty when no control shows Field.
QString rgFieldControlDisplayFormat(TRGCustomField *Field, IRGPrint *Print);
