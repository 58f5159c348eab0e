#pragma once
// The preview's editor of list-box controls: a panel showing the value's
// code and wording beside a choice button. The choice is the host's: the
// button asks the report's generation interface (NeedListBoxData) and shows
// what it leaves. The list box is watched: once it is freed the editor
// forgets it and keeps its value.
#include "IRGEditorValue.h"
#include "kordan/controls/KdObject.h"
#include "platform/ui/KeyControl.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class TComponent;
class TRGComponentWatch;
class TRGListBox;
class TRGListBoxBitBtn;

class TRGListBoxEdit : public QFrame, public KeyControl, public IRGEditorValue
{
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject *sender)>;

    // The panel and its want-keys object alone.
    explicit TRGListBoxEdit(QWidget *parent = nullptr);
    // The panel for ListBox, parented to parent (CreateForListBox).
    TRGListBoxEdit(QWidget *parent, TRGListBox *ListBox);
    ~TRGListBoxEdit() override;

    // Null when none or once it was freed.
    TRGListBox *ListBox() const { return m_listBox; }
    // Left-justifies the list box, takes its size, builds the labels and the
    // button (once) and shows the field's value.
    void SetListBox(TRGListBox *ListBox);

    const QString &Code() const { return m_code; }
    const QString &Label() const { return m_label; }
    // Shows both, lays them out, then OnChange.
    void SetValue(const QString &Code, const QString &Label);
    // Asks the host for a value (code and wording in and out).
    void ChooseValue();
    // Places labels and button by the list box's display mode and alignment.
    void Layout();

    TKDWantKeysObject *WantKeys() const { return m_wantKeys.get(); }
    // Null until a list box is set.
    QLabel *CodeLabel() const { return m_codeLabel; }
    QLabel *LabelLabel() const { return m_labelLabel; }
    TRGListBoxBitBtn *Button() const { return m_button; }
    bool Built() const { return m_button != nullptr; }

    TNotifyEvent OnChange;

    // The panel keeps no key: its button answers.
    int DialogCode() const override { return 0; }

    // The code and the wording shown.
    TRGEditorReading Read(TRGDataType type, const TRGField *field, const QString &stored) const override;
    // The stored code and wording shown again.
    void Restore(const TRGData &stored, const TRGField *field, const QString &text) override;

protected:
    // ForGrid: the editor of an input grid, whose button never moves the
    // focus by Tab and makes no automatic choice on entry.
    TRGListBoxEdit(QWidget *parent, TRGListBox *ListBox, bool ForGrid);
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void listBoxFreed(TComponent *component);
    void buttonKeyDown(Word &Key, TShiftState Shift);

    std::unique_ptr<TKDWantKeysObject> m_wantKeys;
    std::unique_ptr<TRGComponentWatch> m_watch;
    TRGListBox *m_listBox = nullptr;
    // The same, as the component the watch names when it is freed.
    TComponent *m_listBoxComponent = nullptr;
    QString m_code;
    QString m_label;
    QLabel *m_codeLabel = nullptr;
    QLabel *m_labelLabel = nullptr;
    TRGListBoxBitBtn *m_button = nullptr;
    bool m_forGrid = false;
};

// The list-box editor of an input grid's cells.
class TRGListBoxEditForGrid : public TRGListBoxEdit
{
    Q_OBJECT

public:
    // The button has no tab stop.
    TRGListBoxEditForGrid(QWidget *parent, TRGListBox *ListBox);
};
