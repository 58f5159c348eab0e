#pragma once
// Installs the export generators that write files (text, XML, RTF) as the
// model's export generator factory: reports whose export settings are made
// afterwards get them. rgSetExportGeneratorFactory({}) puts the recording
// generators back.
void rgInstallExportGenerators();
