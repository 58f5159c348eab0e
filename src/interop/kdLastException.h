#pragma once
// The failure an export kept for the host, who asks GetLastException for its
// description. A new failure replaces the one kept.
#include <QString>

#include <cstdint>

// Keeps the exception being handled (call it inside a catch block), resets
// the floating-point control word and answers E_UNEXPECTED.
std::int32_t KeepLastException();

// <ExternalExceptionFromNativeWorld ClassName Message Abort
// NativeErrorBoxAlreadyShown/>, with no declaration. Before any failure
// ClassName and Message are empty, Abort "false" and
// NativeErrorBoxAlreadyShown "true".
QString BuildLastExceptionXml();

// Forgets the failure kept (the library is being unloaded).
void ClearLastException();
