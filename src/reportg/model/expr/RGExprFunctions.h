#pragma once
// The expression language's built-in functions: the index is what ExprTree
// stores, the names are looked up lower-cased, French first then English.
#include <QString>

enum TRGExprFunction {
    rgfnPage = 0,
    rgfnDestination,
    rgfnDate,
    rgfnHeure,
    rgfnRupture,
    rgfnAbs,
    rgfnEnt,
    rgfnNversa,
    rgfnJour,
    rgfnMois,
    rgfnAnnee,
    rgfnLong,
    rgfnAversn,
    rgfnMinus,
    rgfnMajus,
    rgfnArr,
    rgfnGauche,
    rgfnDroite,
    rgfnExtrac,
    rgfnSi,
    rgfnHauteurPage,
    rgfnHaut,
    rgfnNversaFormat,
    rgfnDhversaFormat,
    rgfnChaine,
    rgfnNum,
    rgfnDateHeure,
    rgfnSemaine,
    rgfnNombreDeJour,
    rgfnPos,
    rgfnRemplaceChaine,
    rgfnMonnaie,
    rgfnNumeroOccurrenceGenere,
    rgfnOccurrenceParPage,
    rgfnCompteurPage,
    rgfnOrientation,
    rgfnCount
};

// The index of the function of that name, any case; -1 when none.
int rgFindExprFunction(const QString &name);
// The French name of the function at index.
QString rgExprFunctionName(int index);
