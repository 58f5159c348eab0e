#pragma once
// The rules of the iteration and field selection dialog, apart from its
// window: the tree of iterations read through an iteration reader, the
// fields of the chosen iteration read through a field reader, the chosen
// iteration and field, and when OK may close. The window shows what this
// holds and tells it what the user does; the user-interface seam shows it.
#include "reportg/model/base/TRGInterfaceField.h"

#include <QList>
#include <cstdint>
#include <functional>

// (var Result; const Iteration; var Child): the next child of Iteration.
using TRGReadChildIterationEvent =
    std::function<void(bool &Result, const TRGInterfaceIteration &Iteration, TRGInterfaceIteration &Child)>;
// (var Result; const Iteration; Next; var Field): the first field of
// Iteration, or the next one when Next.
using TRGReadFieldForEvent =
    std::function<void(bool &Result, const TRGInterfaceIteration &Iteration, bool Next, TRGInterfaceField &Field)>;

enum TRGSelectionMode : std::uint8_t {
    rgsmIterations = 0,          // an iteration, no field listed
    rgsmIterationsAndFields = 1, // a field of an iteration
    rgsmUniqueFields = 2         // a unique field
};

class TRGSelectIterationAndFieldPresenter
{
public:
    struct Node
    {
        TRGInterfaceIteration Iteration;
        QString Text;
        int Parent = -1; // -1 for a root node
        QList<int> Children;
        int ImageIndex = 0;
        int SelectedIndex = 1;
        bool FieldsRead = false;
        QList<TRGInterfaceField> Fields;
    };

    explicit TRGSelectIterationAndFieldPresenter(TRGSelectionMode Mode);

    TRGSelectionMode Mode() const { return m_mode; }
    // Whether the children of every child are read too (the default).
    void SetDescend(bool Descend) { m_descend = Descend; }
    TRGReadChildIterationEvent OnReadIteration;
    TRGReadFieldForEvent OnReadField;

    // Fills the tree below the root, whose iteration becomes Iteration, and
    // shows the dialog through the user-interface seam; true on OK. In the
    // iterations-only mode, exactly one iteration answers true at once and
    // none false, without showing anything.
    bool Execute(const TRGInterfaceIteration &Iteration);

    // What the window shows.
    const QList<Node> &Nodes() const { return m_nodes; }
    int SelectedNode() const { return m_selectedNode; }
    // Fields listed for the selected node (none in the iterations-only mode).
    QList<TRGInterfaceField> ListedFields() const;
    int SelectedField() const { return m_selectedField; }
    // The image of a listed field: only the selected one shows it (-1).
    int FieldImageIndex(int Item) const;
    const QString &SearchText() const { return m_searchText; }
    // 0 and 1 by name, 2 by description, 3 by type.
    int SearchMode() const { return m_searchMode; }
    void SetSearchMode(int Mode) { m_searchMode = Mode; }

    // The user selects a tree node.
    void SelectNode(int Index);
    // The user selects a listed field (-1: unselects). Unless the search
    // edit has the focus, the search text follows the search mode; another
    // search mode raises "TRGSelectIterationAndFieldDlg.lvFieldsChange error".
    void SelectField(int Item, bool SearchHasFocus);
    // Whether OK may close the dialog: a field chosen when one is needed,
    // else an iteration chosen.
    bool CanClose() const;

    bool HasChosenIteration() const { return m_hasChosenIteration; }
    const TRGInterfaceIteration &ChosenIteration() const { return m_chosenIteration; }
    bool HasChosenField() const { return m_hasChosenField; }
    const TRGInterfaceField &ChosenField() const { return m_chosenField; }

private:
    void readChildren(int node, int depth);
    void readFields(Node &node);
    bool isBelowRoot(int node) const;

    TRGSelectionMode m_mode;
    bool m_descend = true;
    QList<Node> m_nodes;
    int m_selectedNode = -1;
    int m_selectedField = -1;
    int m_searchMode = 1;
    QString m_searchText;
    bool m_hasChosenIteration = false;
    TRGInterfaceIteration m_chosenIteration;
    bool m_hasChosenField = false;
    TRGInterfaceField m_chosenField;
};
