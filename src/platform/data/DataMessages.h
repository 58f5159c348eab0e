/*
 * Defines the message texts as inline constants, one shared object each however many sources
 * include them. Those with %1 to %4 are templates: the caller fills them with QString::arg, which
 * replaces the lowest-numbered marker first, and passes the result on, as FilterExpression does
 * with FilterError and DatabaseError. A text without markers is passed as it stands.
 */
#pragma once
// French texts of the dataset errors, as the platform words them.
#include <QString>

namespace DataMessages {
inline const QString FieldNotFound = QStringLiteral("Champ '%1' non trouvé");
inline const QString DataSetClosed = QStringLiteral("Opération non applicable sur un ensemble de données fermé");
inline const QString DataSetOpen = QStringLiteral("Opération non applicable sur un ensemble de données ouvert");
inline const QString NotEditing = QStringLiteral("L'ensemble de données n'est pas en mode édition ou insertion");
inline const QString DataSetEmpty = QStringLiteral("Opération non applicable sur un ensemble de données vide");
inline const QString DataSetReadOnly = QStringLiteral("Impossible de modifier un ensemble de données en lecture seule");
inline const QString FieldRequired = QStringLiteral("Le champ '%1' doit avoir une valeur");
inline const QString FieldReadOnly = QStringLiteral("Le champ '%1' ne peut pas être modifié");
inline const QString FieldAccessError = QStringLiteral("Impossible d'accéder au champ '%1' comme type %2");
// Here and in the three texts below, %1 is the refused text and %2 the field. Chained arg calls
// would also replace a marker inside the first value, such as a typed %2; arg(value, field) fills
// both in one pass.
inline const QString InvalidIntegerValue = QStringLiteral("'%1' n'est pas une valeur entière correcte pour le champ '%2'");
inline const QString InvalidFloatValue = QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte pour le champ '%2'");
inline const QString InvalidBoolValue = QStringLiteral("'%1' n'est pas une valeur booléenne correcte pour le champ '%2'");
inline const QString InvalidDateTimeValue = QStringLiteral("'%1' n'est pas une valeur date/heure correcte pour le champ '%2'");
// Arguments go in the order value, field, lowest, highest: 300, AGE, 0, 255 gives "300 n'est pas
// une valeur correcte pour le champ 'AGE'" and then the range 0 to 255.
inline const QString FieldRangeError = QStringLiteral("%1 n'est pas une valeur correcte pour le champ '%2'. Les valeurs autorisées vont de %3 à %4");
inline const QString DuplicateFieldName = QStringLiteral("Nom de champ '%1' en double");
inline const QString NoFieldDefs = QStringLiteral("Aucune définition de champ disponible pour l'ensemble de données");
inline const QString IndexNotFound = QStringLiteral("Index '%1' non trouvé");
inline const QString NoIndex = QStringLiteral("Aucun index actif");
inline const QString NotIndexField = QStringLiteral("Le champ '%1' n'est pas indexé et ne peut pas être modifié");
inline const QString InvalidBookmark = QStringLiteral("Signet incorrect");
inline const QString RecordNotFound = QStringLiteral("Enregistrement non trouvé");
// Raised by MemIndex when a unique index would hold two rows of one key.
inline const QString KeyViolation = QStringLiteral("Violation de clé");
inline const QString CircularDataLink = QStringLiteral("Les liens de données circulaires ne sont pas autorisés");
inline const QString LookupInfoError = QStringLiteral("Les informations de référence du champ '%1' sont incomplètes");
// %1 is the whole filter text, not the place where parsing stopped.
inline const QString FilterError = QStringLiteral("Expression de filtre incorrecte : %1");
inline const QString MissingDataPacket = QStringLiteral("Fournisseur de données ou paquet de données manquant");
inline const QString DataSetMissing = QStringLiteral("Le champ '%1' n'a pas d'ensemble de données");
inline const QString TextTrue = QStringLiteral("Vrai");
inline const QString TextFalse = QStringLiteral("Faux");
} // namespace DataMessages
