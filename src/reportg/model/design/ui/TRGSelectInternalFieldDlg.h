#pragma once
// The picker of a report form's own text (mode 3), calculated (4) or total
// (5) fields: one tree node over the form's fields of that kind, the list
// of them, and, in edit mode, buttons that create, duplicate, modify and
// delete fields through the creator's events. The creator sets the field
// reader (a form reader filtered to the mode's kind) and calls Execute;
// after OK, SelectedField() is the chosen field of the report form.
#include "TRGAncSelectFieldDlg.h"

#include <functional>
#include <memory>

class TComponent;
class TRGCFIteration;
class TRGFormReader;

class TRGSelectInternalFieldDlg : public TRGAncSelectFieldDlg
{
    Q_OBJECT

public:
    // AOwner: a component of the report form (its owner form is the form
    // whose fields are named); not owned.
    TRGSelectInternalFieldDlg(TComponent *AOwner, int Mode, QWidget *parent = nullptr);
    ~TRGSelectInternalFieldDlg() override;

    // The base's, then one tree node over a fresh root: "Liste des champs
    // textes", "Liste des champs calculs" or "Liste des champs totaux".
    void SetSelectionMode(int Mode) override;
    // Modes 3 to 5 select the node (which fills the list). Mode 0: a tree
    // of exactly two nodes answers true at once, of at most one false.
    // Otherwise the dialog is shown modally; true when it closes with OK.
    bool Execute(TRGInterfaceIteration &Iteration) override;
    // Shows the edit buttons and hides OK and Cancel, or the reverse.
    void SetEditMode(bool Value);
    bool EditMode() const { return m_editMode; }

    // A field reader over Reader (its form and filter set; not owned): each
    // first field is read afresh, so a rebuilt list shows the form as it is.
    static TRGReadFieldEvent FormFieldReader(TRGFormReader *Reader);

    // The report form's field of the selected row; null without one.
    TComponent *SelectedField() const { return m_selectedField; }

    // The tree's change: the list is emptied and, for a node of the form's
    // fields, filled again from the node.
    void tvIterationsChange(QTreeWidgetItem *Node);
    // The edit buttons.
    void bCreateClick();
    void bDuplicateClick();
    void bModifyClick();
    void bDeleteClick();

    // (var Field): told of a field just created.
    std::function<void(TComponent *&Field)> OnFieldCreated;
    std::function<void(TComponent *&Field)> OnDeleteField;
    std::function<void(TComponent *&Field)> OnModifyField;
    // (Source, Kind 1 text, 2 calculated, 3 total): the new field, a copy
    // of Source when there is one.
    std::function<TComponent *(TComponent *Source, int Kind)> OnCreateField;

    QWidget *kdbpBottomEdit = nullptr;
    TKDButton *bCreate = nullptr;
    TKDButton *bDuplicate = nullptr;
    TKDButton *bModify = nullptr;
    TKDButton *bDelete = nullptr;
    TKDButton *bClose = nullptr;

protected:
    // Modifies the selected field (as "Modifier").
    void lvFieldsDblClick() override;

private:
    void createField();
    // The selected node's data becomes a fresh root, read again.
    void rebuild();
    void fieldSelected();
    std::unique_ptr<TRGCFIteration> newRoot();

    TComponent *m_owner;
    std::unique_ptr<TRGCFIteration> m_root;
    TComponent *m_selectedField = nullptr;
    TComponent *m_duplicateSource = nullptr;
    bool m_editMode = false;
};
