#pragma once
// The framework's dataset navigator: ten buttons that move through, insert,
// delete, edit, post, cancel and refresh the records of a data source; on a
// framework data source each button is a user action its listeners may
// refuse. The drawing of the buttons is the platform's tool buttons'.
#include "kdNavigateBtn.h"

#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <memory>

class TDataSource;

class TKDNavigator : public QWidget
{
    Q_OBJECT

public:
    explicit TKDNavigator(QWidget *parent = nullptr);
    ~TKDNavigator() override;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *value);
    TButtonSet VisibleButtons() const { return m_visibleButtons; }
    void SetVisibleButtons(TButtonSet value);
    bool ConfirmDelete = true;
    const QStringList &Hints() const { return m_hints; }
    // Each non-empty line replaces the default hint of its button.
    void SetHints(const QStringList &value);
    bool Reduced() const { return m_reduced; }
    void SetReduced(bool value);
    int SpacePriorNext() const { return m_spacePriorNext; }
    void SetSpacePriorNext(int value);
    int SpaceAfterLast() const { return m_spaceAfterLast; }
    void SetSpaceAfterLast(int value);
    bool CachedGrid = false;
    bool Flat() const { return m_flat; }
    void SetFlat(bool value);
    // In pixels: 20 x 18, 18 x 14 when Reduced.
    QSize ButtonSize() const { return m_buttonSize; }
    void SetButtonSize(QSize value);

    QToolButton *Button(TNavigateBtn button) const { return m_buttons[button]; }
    // After a button's action (also when it did nothing).
    std::function<void(QObject *Sender, TNavigateBtn Button)> OnClick;

    // The buttons' click handler: BtnClick.
    virtual void Click(TNavigateBtn Button);
    // Enabled states from the dataset's position and state.
    virtual void DataChanged();
    virtual void EditingChanged();
    // The button's action on the data source, then OnClick.
    virtual void BtnClick(int Index);
    void ActiveChanged();
    // Places the visible buttons and sizes the navigator.
    void LayoutButtons();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // After every update of the buttons' enabled states.
    virtual void ButtonsUpdated() {}

private:
    class TKDNavDataLink;
    void applyHints();

    std::unique_ptr<TKDNavDataLink> m_link;
    QToolButton *m_buttons[NavigateBtnCount] = {};
    TButtonSet m_visibleButtons = AllNavigateButtons & ~navigateButton(nbEdit) & ~navigateButton(nbRefresh);
    QStringList m_hints;
    QSize m_buttonSize{20, 18};
    bool m_reduced = false;
    bool m_flat = false;
    bool m_layingOut = false;
    int m_spacePriorNext = 0;
    int m_spaceAfterLast = 10;
};
