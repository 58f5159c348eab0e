#pragma once
// The series types a report chart offers: empties the series-type registry
// and registers the seven report series on page "Standard" ("Ligne",
// "Histogramme", "Histogramme horiz.", "Aire", "Point", "Sectoriel",
// "Ligne rapide") and the seven basic functions on page "Fonctions"
// ("Ajouter" to "Moyenne"), in that order.
void rgRegisterReportSeriesTypes();
