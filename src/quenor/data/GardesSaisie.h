#pragma once
// The data module's guards, as the pages read and set them: while the
// parameter file loads or the module writes rows itself, the field events do
// nothing; the dataset events still run while a pick-list choice is applied.
// The flags belong to the module.
struct GardesSaisie
{
    bool &EnChargement;
    bool &EnTraitement;
    bool &EnAffectation;
    const bool &EnVidage;

    bool EvenementsActifs() const { return !EnChargement && !EnTraitement; }
    bool ModifActive() const { return !EnChargement && (!EnTraitement || EnAffectation); }
};
