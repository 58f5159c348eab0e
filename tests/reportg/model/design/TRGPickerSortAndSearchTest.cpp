// The field pickers' sort and search over rows of (name, description, type
// name), without a window.
#include "reportg/model/design/TRGPickerSearch.h"
#include "reportg/model/design/TRGPickerSortOrder.h"

#include <gtest/gtest.h>

namespace {

// Taking an initializer_list lets a table be written as nested braces, each inner pair of braces
// becoming one row of name, description and type name.
QList<TRGPickerRow> rows(std::initializer_list<TRGPickerRow> list)
{
    return QList<TRGPickerRow>(list);
}

// Turns an answer of Sorted into readable names. The order holds positions in the unsorted list,
// so it must be read against the same list that was sorted; an index from another list would pick
// a wrong row or run past the end.
QStringList names(const QList<TRGPickerRow> &all, const QList<int> &order)
{
    QStringList out;
    for (int i : order)
        out << all.at(i).Name;
    return out;
}

// Restores the class-wide kind each test may change.
struct SortKindGuard
{
    // The kind is shared by the whole class, so resetting it in a destructor also covers a test
    // that returns early. Kind 0 means no sort, which is what the next test expects to start from.
    ~SortKindGuard() { TRGPickerSortOrder::SetLastKind(0); }
};

// The rows start in no sorted order, so kind 0 can be told apart from a sort. Code and Article
// share both description and type name, which forces kinds 2 and 3 to fall back on the name.
const QList<TRGPickerRow> fields = rows({
    {"Montant", "Montant de la ligne", "Monétaire"},
    {"Code", "Code article", "Alphanumérique"},
    {"Quantite", "Quantité", "Numérique"},
    {"Article", "Code article", "Alphanumérique"},
    {"Date", "Date du document", "Date/Heure"},
});

} // namespace

TEST(TRGPickerSortOrder, KindsDirectionsAndNameTieBreak)
{
    SortKindGuard guard;
    struct Case
    {
        // A fresh sort object receives these one after the other, so a repeated number tests the
        // flip and a changed number tests the return to ascending.
        QList<int> kinds; // applied in turn
        int kind;
        bool ascending;
        QStringList order;
        const char *why;
    } cases[] = {
        {{1}, 1, true, {"Article", "Code", "Date", "Montant", "Quantite"}, "a new kind sorts ascending"},
        {{1, 1}, 1, false, {"Quantite", "Montant", "Date", "Code", "Article"}, "the same kind again flips"},
        {{2}, 2, true, {"Article", "Code", "Date", "Montant", "Quantite"},
         "equal descriptions (Code article) fall back to the name"},
        {{2, 2}, 2, false, {"Quantite", "Montant", "Date", "Code", "Article"}, "and reverse together"},
        {{3}, 3, true, {"Article", "Code", "Date", "Montant", "Quantite"}, "by type name, then name"},
        {{1, 3}, 3, true, {"Article", "Code", "Date", "Montant", "Quantite"}, "another kind is ascending again"},
        {{1, 0}, 0, true, {"Montant", "Code", "Quantite", "Article", "Date"}, "kind 0 keeps the order"},
        {{4}, 4, true, {"Montant", "Code", "Quantite", "Article", "Date"}, "a kind above 3 sorts nothing"},
    };
    // Each case has its own sort object, so direction does not carry over from one case to the
    // next; the class-wide last kind does, and each case overwrites it.
    for (const Case &c : cases) {
        TRGPickerSortOrder sort;
        for (int kind : c.kinds)
            sort.Apply(kind);
        EXPECT_EQ(sort.Kind(), c.kind) << c.why;
        EXPECT_EQ(sort.Ascending(), c.ascending) << c.why;
        // For {2} the descriptions compare as Code article twice, Date du document, Montant de la
        // ligne, Quantité; the tie gives Article before Code, and {2, 2} turns the whole list
        // round, tie included.
        EXPECT_EQ(names(fields, sort.Sorted(fields)), c.order) << c.why;
        EXPECT_EQ(TRGPickerSortOrder::LastKind(), c.kind) << c.why;
    }
}

TEST(TRGPickerSortOrder, KeysAndFrenchCollation)
{
    const TRGPickerRow row{"Nom", "Desc", "Type"};
    // The number given to Key is one less than the sort kind: 0 gives the name that kind 1 sorts
    // by, 1 the description of kind 2, 2 the type name of kind 3. Keys 1 and 2 append the name
    // after a bar, which is where the tie break comes from.
    EXPECT_EQ(TRGPickerSortOrder::Key(row, 0), QStringLiteral("Nom"));
    EXPECT_EQ(TRGPickerSortOrder::Key(row, 1), QStringLiteral("Desc|Nom"));
    EXPECT_EQ(TRGPickerSortOrder::Key(row, 2), QStringLiteral("Type|Nom"));
    EXPECT_EQ(TRGPickerSortOrder::Key(row, 3), QString());

    // Accented letters sort with their base letter, not after "z".
    const QList<TRGPickerRow> accented = rows({{"zèbre", "", ""}, {"été", "", ""}, {"exemple", "", ""}});
    TRGPickerSortOrder sort;
    sort.Apply(1);
    // By code point é comes after z, which would give exemple, zèbre, été. With é taken as e, the
    // second letters decide, and t comes before x.
    EXPECT_EQ(names(accented, sort.Sorted(accented)), (QStringList{"été", "exemple", "zèbre"}));
}

TEST(TRGPickerSortOrder, ARememberedSortOpensDescending)
{
    SortKindGuard guard;
    TRGPickerSortOrder previous;
    // Nothing reads this object again; the call matters for the class-wide last kind, which
    // becomes 3.
    previous.Apply(3);

    // A new picker applies the last kind at creation and again when shown.
    TRGPickerSortOrder next;
    next.Apply(TRGPickerSortOrder::LastKind());
    // The first Apply sees a new kind and sorts ascending, the second sees the same kind and
    // flips. Dropping either call would change the direction a picker opens with.
    next.Apply(next.Kind());
    EXPECT_EQ(next.Kind(), 3);
    EXPECT_FALSE(next.Ascending());
    EXPECT_EQ(names(fields, next.Sorted(fields)), (QStringList{"Quantite", "Montant", "Date", "Code", "Article"}));
}

TEST(TRGPickerSearch, StartsWrapsAndMatches)
{
    const QList<TRGPickerRow> list = rows({
        {"Article", "Code article", "Alphanumérique"},
        {"CODE", "Code", "Alphanumérique"},
        {"Codification", "Famille", "Numérique"},
        {"Montant", "Montant HT", "Monétaire"},
    });
    TRGPickerSearchOptions typed;
    typed.FromSearchBox = true;
    typed.PartialMatch = true;
    // Left at its defaults, which the cases below rely on: forward, case ignored, name column, not
    // from the search box, and the whole name must match.
    TRGPickerSearchOptions whole; // the find dialog, whole word on
    TRGPickerSearchOptions contains;
    contains.PartialMatch = true;
    TRGPickerSearchOptions backward = contains;
    backward.Forward = false;
    TRGPickerSearchOptions byDescription = contains;
    byDescription.SearchKind = 2;
    TRGPickerSearchOptions matchCase = typed;
    matchCase.MatchCase = true;

    struct Case
    {
        // Row selected before the search, with -1 for none. It sets where the search starts:
        // typing tests this row first, the find dialog begins with the one beside it.
        int selected;
        const char *text;
        TRGPickerSearchOptions options;
        int found;
        const char *why;
    } cases[] = {
        {-1, "Co", typed, 1, "typing selects the first name starting with CO, any case"},
        {1, "Cod", typed, 1, "the selected row is kept while it still starts with the text"},
        {1, "Codi", typed, 2, "then the next one that does"},
        {-1, "code", whole, 1, "whole word: only a name equal to the text"},
        {-1, "od", whole, -1, "whole word: a part of a name is not enough"},
        {-1, "od", contains, 1, "whole word off: a name containing the text"},
        {1, "od", contains, 2, "the find dialog goes on after the selected row"},
        {2, "od", contains, 1, "the second pass wraps to the start, short of the selected row"},
        {1, "cle", backward, 0, "backward from the second row reaches the first"},
        {0, "ant", backward, 3, "backward wraps to the last row"},
        {-1, "famille", byDescription, 2, "the search kind picks the column"},
        {-1, "Co", matchCase, 2, "match case: CODE no longer starts with Co"},
        {3, "Zz", typed, -1, "no match"},
    };
    // Tracing "od" from row 2: Montant does not contain it, the search wraps to Article, which
    // does not either, then CODE at row 1 does.
    for (const Case &c : cases)
        EXPECT_EQ(TRGPickerSearch::Find(list, c.selected, QString::fromUtf8(c.text), c.options), c.found) << c.why;
    // With no rows there is nothing to wrap around, and the answer is -1 just as for a text that
    // is not found.
    EXPECT_EQ(TRGPickerSearch::Find({}, -1, QStringLiteral("x"), typed), -1);
}
