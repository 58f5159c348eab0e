#pragma once
// Renaming a report field so that everything that refers to it follows.
#include <QString>

class TRGCustomField;

// Gives Field the name NewName and returns the field that bears the name
// afterwards.
// - An application field, or a field nothing references, is renamed in
//   place; the result is Field.
// - A referenced text, calculated or total field is replaced: a copy of its
//   published properties takes NewName, every component of the report form
//   is pointed to the copy (RefCount moves with the references) and Field
//   is freed before the call returns. The result is the copy; Field must
//   not be used afterwards.
// - When the name is refused (EComponentError), the copy is freed and Field
//   keeps its old name; without a report form nothing happens. The result
//   is Field.
// An error raised while the referrers are moved passes on; Field then still
// exists and the copy too.
TRGCustomField *rgRenameField(TRGCustomField *Field, const QString &NewName);
