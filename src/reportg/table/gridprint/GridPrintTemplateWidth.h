#pragma once
// The template's bands are laid out for a portrait sheet; a table laid out
// on a landscape width would be cut at their right edge, since each band
// clips what it draws to its own width.
class TMemoryStream;

// Widens the report form in Template (a component stream) to at least
// Width design pixels; its bands, aligned to its top, follow. The stream is
// rewritten from its start; a form already that wide is left as it is.
void gpWidenTemplate(TMemoryStream &Template, int Width);
