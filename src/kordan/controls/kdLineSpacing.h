#pragma once
// The line-spacing dialog of the rich edit ("Inter-lignes"): a rule among
// six and a value.
#include "kordan/forms/kdForm.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class TKDButton;
class TKDButtonPanel;
class TKDEdit;

// Line-spacing rules, in the order of the dialog's items. The value of
// lsAtLeast and lsExactly is in twips, that of lsMultiple in twentieths of a
// line (20 is single spacing), as the rich-edit paragraph keeps them; the
// first three rules take no value.
enum TKDLineSpacingRule { lsSingle, lsOneAndHalf, lsDouble, lsAtLeast, lsExactly, lsMultiple };

class TKDFormLineSpacing : public TKDForm
{
    Q_OBJECT

public:
    explicit TKDFormLineSpacing(QWidget *parent = nullptr);
    ~TKDFormLineSpacing() override;

    TKDLineSpacingRule Rule = lsSingle;
    int Value = 0;

    // The selected item of rgTypes, -1 when none.
    int ItemIndex() const;
    // Selects the item and runs rgTypesClick, as a click would.
    void SetItemIndex(int index);

    // The item := the rule; the value's text := the value.
    void FormShow();
    // OK: the rule := the item (unchanged when none), the value := the
    // value's text (EConvertError when it is not a number).
    void kdbpOKCancelButtonClick(QObject *Sender, TKDButton *KDButton);
    // The first three rules fix the value at 1 and disable it.
    void rgTypesClick();

    QLabel *Label1 = nullptr;
    TKDButtonPanel *kdbpOKCancel = nullptr;
    TKDEdit *kdLineSpacing = nullptr;
    QGroupBox *rgTypes = nullptr;

private:
    QButtonGroup *m_types = nullptr;
};
