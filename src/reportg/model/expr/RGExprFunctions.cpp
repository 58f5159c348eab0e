/*
 * Maps function names to the indexes used in expression trees, and back to the French name. One
 * table serves both directions, with its row number as the index.
 */
#include "RGExprFunctions.h"

namespace {

struct FunctionNames
{
    const char *french;
    const char *english; // empty: none
};

// Rows must follow the order of TRGExprFunction, because nothing else ties a name to its index. A
// missing row would still compile and leave null pointers at the end, which the look-up
// dereferences.
constexpr FunctionNames functionNames[rgfnCount] = {
    {"page", ""},
    {"destination", ""},
    {"date", ""},
    {"heure", "time"},
    {"rupture", ""},
    {"abs", ""},
    {"ent", "trunc"},
    {"nversa", "ntoa"},
    {"jour", "day"},
    {"mois", "month"},
    {"annee", "year"},
    {"long", "length"},
    {"aversn", "aton"},
    {"minus", "lower"},
    {"majus", "upper"},
    {"arr", "round"},
    {"gauche", "left"},
    {"droite", "right"},
    {"extrac", "middle"},
    {"si", "if"},
    {"hauteurpage", "pageheight"},
    {"haut", "top"},
    {"nversaformat", "ntoaformat"},
    {"dhversaformat", "dttoaformat"},
    {"chaine", "string"},
    {"num", ""},
    {"dateheure", "datetime"},
    {"semaine", "week"},
    {"nombredejour", "numberofday"},
    {"pos", ""},
    {"remplacechaine", "stringreplace"},
    {"monnaie", "currency"},
    {"numerooccurrencegenere", "generatedoccurencenumber"},
    {"occurrenceparpage", "occurenceperpage"},
    {"compteurpage", "pagecount"},
    {"orientation", ""},
};

} // namespace

int rgFindExprFunction(const QString &name)
{
    const QString lower = name.toLower();
    // The French column is searched completely before any English name is tried. "TIME" is lowered
    // to "time", matches no French name, then finds row 3, the index of rgfnHeure.
    for (int i = 0; i < rgfnCount; ++i)
        if (lower == QLatin1String(functionNames[i].french))
            return i;
    for (int i = 0; i < rgfnCount; ++i)
        if (*functionNames[i].english && lower == QLatin1String(functionNames[i].english))
            return i;
    return -1;
}

QString rgExprFunctionName(int index)
{
    // The bounds test makes an unknown index, such as the -1 of a failed look-up, give an empty
    // name.
    return index >= 0 && index < rgfnCount ? QString::fromLatin1(functionNames[index].french) : QString();
}
