#pragma once
// "Source de données": where one value source of a report series takes its
// values: nowhere, one application field of an iteration, a list of
// fields, or the formula of a calculated or total field of the report form.
// The caller fills the working data, shows the dialog and, after OK, reads
// the value type, child iteration, iteration and field back.
//
// References: the field list is edited on a working copy (the list box);
// only OK writes the source's list, so the counts its entries hold move
// for what changed and a cancelled dialog changes none. The calculated or
// total field is counted by the source itself when the caller stores the
// chosen field in it.
#include "reportg/charts/report/RGSeriesTypes.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/design/ui/TRGForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QWidget;
class TChartSeries;
class TKDButton;
class TRGCustomField;
class TRGCustomFieldList;

class TRGGraSeriesvalueEditorForm : public TRGForm
{
    Q_OBJECT

public:
    explicit TRGGraSeriesvalueEditorForm(QWidget *parent = nullptr);
    ~TRGGraSeriesvalueEditorForm() override;

    // --- working data, filled by the caller --------------------------------
    TChartSeries *Series = nullptr;
    bool Iterative = false;
    TRGInterfaceIteration BaseIteration;
    TRGValueType ValueType = rgvtNone;
    bool ChildIteration = false;
    TRGInterfaceIteration Iteration;
    TRGInterfaceField Field;
    // The source's own list (not owned); written at OK only.
    TRGCustomFieldList *FieldList = nullptr;
    // The other axis source's iteration, when it takes an iteration field.
    TRGInterfaceIteration NestedStart;
    bool NestingAllowed = false;
    bool LabelMode = false;

    // The calculated or total field picked in this dialog; null when none.
    TRGCustomField *ChosenField() const { return m_chosenField; }
    const QString &PreviousName() const { return m_previousName; }

    // Fills the controls from the working data (done when shown).
    void FillControls();

    void rbNoneClick();
    void rbIterateFieldClick();
    void rbListFieldClick();
    void rbCalTotFieldClick();
    void cbChildIterationClick();
    void bChooseFieldClick();
    void cbFieldsChange(int Index);
    void bInsertClick();
    void bClearClick();
    void bChooseCalculFieldClick();
    void bChooseTotalFieldClick();
    // Stores the result and closes with OK.
    void kdbOkClick();

    QWidget *PanelNothing = nullptr;
    QRadioButton *rbNone = nullptr;
    QWidget *PanelIterField = nullptr;
    QRadioButton *rbIterateField = nullptr;
    QCheckBox *cbChildIteration = nullptr;
    QPushButton *bChooseField = nullptr;
    QLabel *lIterateField = nullptr;
    QWidget *PanelCalTotField = nullptr;
    QRadioButton *rbCalTotField = nullptr;
    QPushButton *bChooseCalculField = nullptr;
    QPushButton *bChooseTotalField = nullptr;
    QLabel *lCalTotField = nullptr;
    QWidget *PanelIListUniqFields = nullptr;
    QRadioButton *rbListField = nullptr;
    QComboBox *cbFields = nullptr;
    QTreeWidget *tvFields = nullptr;
    QPushButton *bInsert = nullptr;
    QPushButton *bClear = nullptr;
    QListWidget *lbFields = nullptr;
    QWidget *PanelClose = nullptr;
    TKDButton *kdbOk = nullptr;
    TKDButton *kdbCancel = nullptr;

protected:
    void DoShow() override;

private:
    void buildWindow();
    // Enables the panel of Type and disables the others.
    void enablePanel(TRGValueType Type);
    // The type rule: true when it holds, else the message shown.
    bool typeAccepted(TRGDataType DataType);
    void chooseCalTotField(int Mode);
    void chooseNewApplicationField(bool Iterate);
    TComponent *reportForm() const;

    TRGCustomField *m_chosenField = nullptr;
    QString m_previousName;
    bool m_filling = false;
};
