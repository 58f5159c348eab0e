#pragma once
// The choice among several report fields of one name (homonyms): one row per
// field with its description, category, type and iteration. OK closes only
// with a row selected; otherwise the user is told to choose, and the dialog
// stays.
#include "TRGForm.h"

class QLabel;
class QTreeWidget;
class TKDButton;
class TRGCustomField;
class TRGRefCustomFields;

class TRGFormSelectFieldKind : public TRGForm
{
    Q_OBJECT

public:
    // One row per field of Fields (entries without a field are skipped); the
    // label names the first field's application name.
    explicit TRGFormSelectFieldKind(const TRGRefCustomFields *Fields, QWidget *parent = nullptr);
    ~TRGFormSelectFieldKind() override;

    // The field of the selected row, null without a selection.
    TRGCustomField *SelectedField() const;

    // OK and a double click on the list: without a selected row, the message
    // "Veuillez faire votre choix avant de valider." through the report's
    // user interface. It closes nothing by itself.
    void kdbOkClick(QObject *Sender);

    // An OK without a selected row does not close the dialog.
    bool CloseQuery() override;

    // The texts of the category and type columns: by field kind (1 to 8)
    // and data type (1 to 6); "Inconnu" for any other value.
    static QString KindCaption(int FieldKind);
    static QString DataTypeCaption(int DataType);

    QLabel *lFieldName = nullptr;
    QLabel *lExplanation = nullptr;
    QTreeWidget *lvFields = nullptr;
    TKDButton *kdbOk = nullptr;
    TKDButton *kdbCancel = nullptr;
};
