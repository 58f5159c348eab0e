#pragma once
// The framework's base form. Forms are built in code: a descendant's
// constructor makes its controls, and the form is "created" (DoCreate, then
// OnCreate) once, when it is first polished, which Qt does before the first
// show (ensurePolished() does it at once). Creation gives a form whose colour
// is the button face the colour $F8F8F8, which its listed children follow
// (ApplyParentColor). Stand-alone there is no managed host: the form behaves
// as the platform's form plus the colour, the help keyword and kdm.
#include "kdManager.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Colors.h"
#include "platform/ui/TForm.h"

#include <memory>

constexpr TColor kdFormColor = 0xF8F8F8;

class TKDForm : public TForm
{
    Q_OBJECT

public:
    explicit TKDForm(QWidget *parent = nullptr);
    // params: what the application object hands to the form it opens.
    TKDForm(QWidget *parent, const Variant &params);
    ~TKDForm() override;

    TKDManager *kdm() const { return m_kdm.get(); }
    const Variant &Params() const { return m_params; }
    // Replaces Params and fires kdm's OnWindowParmChange.
    void SetParams(const Variant &params);
    bool isCreated() const { return m_created; }

    // The platform's selection of the next control, callable from outside
    // (the grid leaves itself with Tab through it).
    bool SelectNextControl(QWidget *curControl, bool goForward, bool checkTabStop)
    {
        return SelectNext(curControl, goForward, checkTabStop);
    }

    // The keyword F1 uses when the form has neither keyword nor context: the
    // form's Name (objectName).
    virtual void GetHelpKeyword(QString &s) const { s = objectName(); }
    const QString &HelpKeyword() const { return m_helpKeyword; }
    void SetHelpKeyword(const QString &value) { m_helpKeyword = value; }
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int value) { m_helpContext = value; }
    // F1: takes the default keyword when needed; with Ctrl or Shift held
    // nothing happens (answers False).
    bool WMHelp(TShiftState shift);

    // Hosting: stand-alone there is no host, so a form is never hosted.
    bool IsHosted() const { return false; }
    // A stand-alone form answers the minimum-size query with 0.
    int ConstraintAnswer(int /*wParam*/) const { return 0; }

    void DoShow() override;
    // Empty hook run after OnShow.
    virtual void AfterShow() {}

    // Fired by DoCreate (after the colour); FormCreate is the framework's own
    // handler, which tells kdm.
    TNotifyEvent OnCreate;

protected:
    // The colour rule, then OnCreate, then kdm's Loaded (the window
    // context); once per form.
    virtual void DoCreate();
    virtual void FormCreate() { m_kdm->DoWindowParmChange(); }
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<TKDManager> m_kdm;
    Variant m_params;
    QString m_helpKeyword;
    int m_helpContext = 0;
    bool m_created = false;
    bool m_inDoShow = false;
    bool m_shownOnce = false;
};

class QTabWidget;

// Without a managed host there is no MDI child form: the form whose page
// control Ctrl+F11 and Ctrl+F12 would switch. Always nullptr here.
TKDForm *kdGetActiveChildForm();
// Child forms of the application's main form: none without a managed host.
inline int kdGetChildFormCount() { return 0; }
// control itself when it is a page control, else the nearest page control
// among its parents below root; nullptr when control is nullptr or the walk
// reaches root.
QTabWidget *kdFindPageControl(const QWidget *root, QWidget *control);
