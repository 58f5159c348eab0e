#pragma once
// libxml2 reads and writes windows-1252 through the program's own CP1252
// code page instead of iconv's: the five bytes CP1252 leaves undefined read
// as the C1 controls of the same value, as Windows reads them (iconv refuses
// them), and a document's text converts exactly as the bridge's boundary
// converts it.
namespace Cp1252Encoding {

// Registers the handler under "windows-1252" with "cp1252" as an alias.
// Once per process, before any parse.
void registerWithLibxml2();

} // namespace Cp1252Encoding
