#pragma once
// Finding a report field by the name an expression or a placeholder uses
// ("Field" or "Iteration.Field"), and creating an application field that
// the design interface describes.
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/base/RGValueKinds.h"
#include "reportg/model/base/TRGInterfaceField.h"

#include <QString>

class TComponent;
class TWinControl;
class TRGCustomField;
class TRGApplicationField;
class TRGReport;

// Looks Name up among Owner's fields (names compared ignoring case), then,
// when nothing was found and LocalOnly is false or whenever StopAtFirst is
// false, asks the report's design interface and creates the field it
// describes. Several candidates go to the user interface's kind choice; a
// cancel frees the created candidates and answers rgdtNone. Field receives
// the field only when ReturnField; IncRef counts one reference on it. The
// answer is the data type found, rgdtNone when none; Kind 0 is any kind.
TRGDataType rgFindCustomField(TComponent *Owner, const QString &Name, bool ReturnField, bool LocalOnly, bool IncRef,
                              bool Homonym, TRGCustomField *&Field, TRGFieldKind Kind, bool StopAtFirst);

// A new application field of Owner described by Field (kind 4 to 7) and, for
// an iterate field, Iteration (its IterationId names the form's iteration),
// named after its class. Raise ERGFieldError "Erreur lors de la création du
// champ de l'application : %s" (Field.Name) on any failure; no field remains.
TRGApplicationField *rgCreateApplicationField(TComponent *Owner, const TRGInterfaceIteration &Iteration,
                                              const TRGInterfaceField &Field);

// Asks the report's design interface for Field in the iteration Iteration
// names by IterationId, or else in each iteration inside Container in turn
// (depth first); on success Iteration describes the iteration that knows
// it. False for a null Container or without design interface.
bool rgFindFieldInIterations(TRGReport *Report, TWinControl *Container, TRGInterfaceIteration &Iteration, bool Homonym,
                             TRGInterfaceField &Field);

// Names Component after its class without the leading letter, followed by
// the first number from 1 that the owner accepts (RGUniqueField1). Errors
// other than a duplicate name pass on.
void rgSetClassBasedName(TComponent *Component);
