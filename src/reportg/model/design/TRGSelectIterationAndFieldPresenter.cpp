/*
 * Keeps the iteration tree as a flat list of nodes that refer to one another by index, with node 0
 * as the root made by the constructor. Execute fills the tree through OnReadIteration, selects a
 * starting node and hands the presenter to the user interface. SelectNode then loads that node's
 * fields on first use and drops the chosen field, SelectField records a new one, and CanClose
 * checks what has been chosen. Both readers must be set before Execute, because an unset reader
 * just gives an empty result.
 */
#include "TRGSelectIterationAndFieldPresenter.h"

#include "TRGReaderDesigning.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/base/RGDataTypeNames.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

// An interface file may name an iteration among its own children: the tree
// stops there rather than reading forever.
constexpr int selectionTreeMaxDepth = 32;

// With id "12", name "CLIENT" and description "Clients" this gives "12 : CLIENT - Clients";
// without an id it gives "CLIENT - Clients".
QString selectionNodeText(const TRGInterfaceIteration &iteration)
{
    QString text;
    if (!iteration.IterationId.isEmpty())
        text = iteration.IterationId + QStringLiteral(" : ");
    return text + iteration.IterationName + QStringLiteral(" - ") + iteration.Description;
}

} // namespace

TRGSelectIterationAndFieldPresenter::TRGSelectIterationAndFieldPresenter(TRGSelectionMode Mode) : m_mode(Mode)
{
    Node root;
    if (m_mode == rgsmUniqueFields) {
        root.Text = QStringLiteral("Liste des champs uniques");
        root.Iteration.IterationName = rgUniqueFieldsIteration;
    } else {
        root.Text = QStringLiteral("Liste des itérations");
    }
    m_nodes.append(root);
}

bool TRGSelectIterationAndFieldPresenter::Execute(const TRGInterfaceIteration &Iteration)
{
    Node &root = m_nodes.first();
    root.Iteration = Iteration;
    // The assignment above replaced the whole iteration, including the reserved name set by the
    // constructor, so the name is put back before any reader sees it.
    if (m_mode == rgsmUniqueFields)
        root.Iteration.IterationName = rgUniqueFieldsIteration;
    readChildren(0, 0);

    // Unique fields are read from the root itself. Otherwise node 1 is selected, which is the
    // root's first child because a parent's children are all appended before any grandchild.
    if (m_mode == rgsmUniqueFields)
        SelectNode(0);
    else if (m_nodes.size() > 1)
        SelectNode(1);
    // Two nodes mean the root and a single iteration, which SelectNode(1) has just recorded as the
    // chosen one.
    if (m_mode == rgsmIterations && m_nodes.size() == 2)
        return true;
    if (m_mode == rgsmIterations && m_nodes.size() == 1)
        return false;
    return rgUserInterface().ExecuteSelectIterationAndField(*this);
}

void TRGSelectIterationAndFieldPresenter::readChildren(int node, int depth)
{
    if (!OnReadIteration)
        return;
    // Every child of a node is read before descending: the reader lists one
    // parent at a time.
    QList<int> added;
    for (;;) {
        bool result = false;
        TRGInterfaceIteration child;
        const TRGInterfaceIteration parentIteration = m_nodes.at(node).Iteration;
        OnReadIteration(result, parentIteration, child);
        if (!result)
            break;
        Node entry;
        entry.Iteration = child;
        entry.Text = selectionNodeText(child);
        entry.Parent = node;
        m_nodes.append(entry);
        // The parent is looked up again by index, since the append above may have moved the nodes
        // in memory.
        m_nodes[node].Children.append(int(m_nodes.size() - 1));
        added.append(int(m_nodes.size() - 1));
    }
    // The root call has depth 0 and adds level 1, so the call at depth 31 adds level 32 and goes
    // no further.
    if (!m_descend || depth + 1 >= selectionTreeMaxDepth)
        return;
    for (int child : added) {
        bool seen = false;
        // This reference is used only before the recursive call, whose appends may invalidate it.
        const TRGInterfaceIteration &iteration = m_nodes.at(child).Iteration;
        // Climbs from the parent to just below the root, comparing names without case and ids
        // exactly. In a chain A, B, A the second A stays in the tree but its children are not
        // read.
        for (int up = node; up > 0 && !seen; up = m_nodes.at(up).Parent)
            seen = AnsiCompareText(m_nodes.at(up).Iteration.IterationName, iteration.IterationName) == 0
                   && m_nodes.at(up).Iteration.IterationId == iteration.IterationId;
        if (!seen)
            readChildren(child, depth + 1);
    }
}

bool TRGSelectIterationAndFieldPresenter::isBelowRoot(int node) const
{
    return node >= 0 && node < m_nodes.size() && m_nodes.at(node).Parent >= 0;
}

void TRGSelectIterationAndFieldPresenter::readFields(Node &node)
{
    // The mark is set before reading, so a node is read at most once, even when it has no fields.
    if (node.FieldsRead)
        return;
    node.FieldsRead = true;
    if (!OnReadField)
        return;
    bool next = false;
    for (;;) {
        bool result = false;
        TRGInterfaceField field;
        OnReadField(result, node.Iteration, next, field);
        if (!result)
            break;
        node.Fields.append(field);
        next = true;
    }
}

void TRGSelectIterationAndFieldPresenter::SelectNode(int Index)
{
    if (Index < 0 || Index >= m_nodes.size())
        return;
    m_selectedNode = Index;
    // Outside the unique-fields mode the root is only a heading, so selecting it leaves the chosen
    // iteration as it was.
    if (m_mode == rgsmUniqueFields || isBelowRoot(Index)) {
        m_chosenIteration = m_nodes.at(Index).Iteration;
        m_hasChosenIteration = true;
    }
    // The list is filled again: no field stays selected.
    SelectField(-1, true);
    if (m_mode != rgsmIterations)
        readFields(m_nodes[Index]);
}

QList<TRGInterfaceField> TRGSelectIterationAndFieldPresenter::ListedFields() const
{
    if (m_mode == rgsmIterations || m_selectedNode < 0)
        return {};
    return m_nodes.at(m_selectedNode).Fields;
}

int TRGSelectIterationAndFieldPresenter::FieldImageIndex(int Item) const
{
    // Without the first test, item -1 would match the -1 that stands for no selection and get the
    // image.
    return Item >= 0 && Item == m_selectedField ? 0 : -1;
}

void TRGSelectIterationAndFieldPresenter::SelectField(int Item, bool SearchHasFocus)
{
    const QList<TRGInterfaceField> fields = ListedFields();
    // ListedFields is empty in the iterations-only mode, so there every item number ends here and
    // clears the choice.
    if (Item < 0 || Item >= fields.size()) {
        m_selectedField = -1;
        m_hasChosenField = false;
        m_chosenField = TRGInterfaceField();
        return;
    }
    m_selectedField = Item;
    m_chosenField = fields.at(Item);
    m_hasChosenField = true;
    // Text being typed in the search box must not be overwritten by the field it has just found.
    if (SearchHasFocus)
        return;
    switch (m_searchMode) {
    case 0:
    case 1:
        m_searchText = m_chosenField.Name;
        break;
    case 2:
        m_searchText = m_chosenField.Description;
        break;
    case 3:
        m_searchText = rgDataTypeName(m_chosenField.DataType);
        break;
    default:
        throw Exception(QStringLiteral("TRGSelectIterationAndFieldDlg.lvFieldsChange error"));
    }
}

bool TRGSelectIterationAndFieldPresenter::CanClose() const
{
    return m_mode == rgsmIterations ? m_hasChosenIteration : m_hasChosenField;
}
