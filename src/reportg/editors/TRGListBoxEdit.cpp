/*
 * Shows a list box's code and wording in two labels beside a button, and lets the host replace
 * them. SetListBox takes over the control's size, builds the child widgets the first time and
 * reads the value. A click, or entry when the report asks for it, runs ChooseValue, whose answer
 * goes through SetValue to the labels, the layout and OnChange. m_code and m_label hold the value,
 * so it outlives the list box, while m_listBox is dropped by the watch and has to be tested before
 * use.
 */
#include "TRGListBoxEdit.h"

#include "RGComponentWatch.h"
#include "RGFieldEditMenu.h"
#include "RGListBoxLayout.h"
#include "TRGListBoxBitBtn.h"

#include "platform/print/FontFactory.h"
#include "platform/ui/Colors.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/controls/TRGListBox.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGReport.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

constexpr int DesignDpi = 96;

// A missing list box, a missing font and a font that fails to build all end in a default QFont, so
// building the controls does not stop on a bad font.
QFont listBoxFont(const TRGListBox *listBox)
{
    try {
        if (listBox && listBox->Font())
            return FontFactory::create(*listBox->Font(), DesignDpi);
    } catch (const std::exception &) {
        // A font that cannot be made shows in the widget's own.
    }
    return QFont();
}

} // namespace

TRGListBoxEdit::TRGListBoxEdit(QWidget *parent)
    : QFrame(parent), KeyControl(this), m_wantKeys(std::make_unique<TKDWantKeysObject>(this)),
      m_watch(std::make_unique<TRGComponentWatch>([this](TComponent *c) { listBoxFreed(c); }))
{
    // The button adds this mask to its dialog code: the arrows stay with the button, Tab does not.
    m_wantKeys->SetArrows(true);
    m_wantKeys->SetTab(false);
}

TRGListBoxEdit::TRGListBoxEdit(QWidget *parent, TRGListBox *ListBox) : TRGListBoxEdit(parent, ListBox, false) {}

TRGListBoxEdit::TRGListBoxEdit(QWidget *parent, TRGListBox *ListBox, bool ForGrid) : TRGListBoxEdit(parent)
{
    // Must be set before SetListBox, since buildControls reads it for the button's InGrid and for
    // the choice on entry.
    m_forGrid = ForGrid;
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(clWindow));
    setPalette(p);
    SetListBox(ListBox);
}

TRGListBoxEdit::~TRGListBoxEdit()
{
    // The watch goes first: no notification reaches a half-destroyed editor.
    m_watch.reset();
}

void TRGListBoxEdit::listBoxFreed(TComponent *component)
{
    // Matched as a component: the list box part of it is already gone.
    if (component == m_listBoxComponent) {
        m_listBox = nullptr;
        m_listBoxComponent = nullptr;
    }
}

void TRGListBoxEdit::SetListBox(TRGListBox *ListBox)
{
    // Setting the same list box again keeps its watch; only a different one releases the old.
    if (m_listBox && m_listBox != ListBox)
        m_watch->Unwatch(m_listBox);
    m_listBox = ListBox;
    m_listBoxComponent = ListBox;
    // With null the labels and the button stay as they are, still showing the last value.
    if (!m_listBox)
        return;
    m_listBox->SetAlignment(taLeftJustify);
    // The size comes before the controls, because Layout places them by the panel's width and
    // height.
    resize(m_listBox->Width(), m_listBox->Height());
    buildControls();
    m_watch->Watch(m_listBox);
}

void TRGListBoxEdit::buildControls()
{
    // The widgets are made for the first list box only; the font, value, placement and entry hook
    // below are renewed for each one.
    if (!m_button) {
        const auto makeLabel = [this] {
            auto *label = new QLabel(this);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            label->setAutoFillBackground(true);
            QPalette p = label->palette();
            p.setColor(QPalette::Window, ToQColor(clWindow));
            label->setPalette(p);
            return label;
        };
        m_codeLabel = makeLabel();
        m_button = new TRGListBoxBitBtn(this, m_wantKeys.get());
        m_button->InGrid = m_forGrid;
        m_labelLabel = makeLabel();
        // Focus given to the panel lands on the button, which is the part that handles keys.
        setFocusProxy(m_button);
        m_button->OnClick = [this](QObject *) { rgRunHandled([this] { ChooseValue(); }); };
        m_button->OnKeyDown = [this](QObject *, Word &key, TShiftState shift) { buttonKeyDown(key, shift); };
    }
    const QFont font = listBoxFont(m_listBox);
    m_codeLabel->setFont(font);
    m_labelLabel->setFont(font);
    QString code;
    QString label;
    m_listBox->GetCode(code);
    m_listBox->GetWording(label);
    // The members are set directly and not through SetValue, so showing the field's value does not
    // run OnChange.
    m_code = code;
    m_label = label;
    m_codeLabel->setText(code);
    m_labelLabel->setText(label);
    Layout();
    const TRGReport *report = m_listBox->ParentReport();
    // The hook is cleared in the other case, as the button may still carry it from an earlier list
    // box. A grid never gets it.
    if (report && report->AutoDisplayListBoxEdit() && !m_forGrid)
        m_button->OnEnter = [this] { rgRunHandled([this] { ChooseValue(); }); };
    else
        m_button->OnEnter = nullptr;
}

void TRGListBoxEdit::Layout()
{
    // Without a list box there is no display mode to place by, so after it is freed the last
    // placement stays.
    if (!m_listBox || !m_button)
        return;
    // Both labels share one font, so one set of metrics measures both texts.
    const QFontMetrics metrics(m_codeLabel->font());
    const TRGListBoxPlacement place = rgListBoxLayout(m_listBox->DisplayGeneration(), m_listBox->Alignment(), width(),
                                                      metrics.horizontalAdvance(m_code),
                                                      metrics.horizontalAdvance(m_label));
    m_codeLabel->setVisible(place.CodeVisible);
    m_labelLabel->setVisible(place.LabelVisible);
    m_codeLabel->setGeometry(place.CodeLeft, 0, place.CodeWidth, height());
    m_labelLabel->setGeometry(place.LabelLeft, 0, place.LabelWidth, height());
    // The button is 4 pixels lower in height than the panel: 21 gives 17, and 3 gives 0 rather
    // than a negative height.
    m_button->setGeometry(place.ButtonLeft, 0, place.ButtonWidth, std::max(0, height() - 4));
}

void TRGListBoxEdit::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    Layout();
}

void TRGListBoxEdit::SetValue(const QString &Code, const QString &Label)
{
    m_code = Code;
    m_label = Label;
    // The labels exist only once a list box was set; before that the value is just kept in the
    // members. Both are made in one step, so testing one is enough.
    if (m_codeLabel) {
        m_codeLabel->setText(Code);
        m_labelLabel->setText(Label);
    }
    Layout();
    // Runs last, so a handler reads the new value, and runs even when the value is the same as
    // before.
    if (OnChange)
        OnChange(this);
}

void TRGListBoxEdit::ChooseValue()
{
    if (!m_listBox)
        return;
    TRGReport *report = m_listBox->ParentReport();
    TRGInterfaceGenerating *generating = report ? report->InterfaceGenerating() : nullptr;
    if (!generating)
        return;
    // The current value goes in with data and the host changes it in place. If the host leaves it
    // alone, the same value is shown again and OnChange still runs.
    TRGData data = TRGData::listBox(m_code, m_label);
    generating->NeedListBoxData(report->Print(), data, m_listBox->CustomField());
    // A part the host leaves unset becomes an empty string. From here only data and the editor's
    // own members are used, and Layout tests m_listBox again, as the host's call may have
    // outlasted the list box.
    SetValue(data.Code.value_or(QString()), data.Wording.value_or(QString()));
}

void TRGListBoxEdit::buttonKeyDown(Word &Key, TShiftState Shift)
{
    // Delete empties code and wording together without asking the host. The key is cleared so that
    // nothing handles it further; other keys go to the panel's own KeyDown.
    if (Key == VK_DELETE) {
        Key = 0;
        SetValue(QString(), QString());
        return;
    }
    KeyDown(Key, Shift);
}

TRGListBoxEditForGrid::TRGListBoxEditForGrid(QWidget *parent, TRGListBox *ListBox)
    : TRGListBoxEdit(parent, ListBox, true)
{
    // Focus by click only, so Tab passes the button by. There is no button when ListBox is null.
    if (Button())
        Button()->setFocusPolicy(Qt::ClickFocus);
}

TRGEditorReading TRGListBoxEdit::Read(TRGDataType, const TRGField *, const QString &) const
{
    TRGEditorReading r;
    r.Code = Code();
    r.Label = Label();
    return r;
}

void TRGListBoxEdit::Restore(const TRGData &stored, const TRGField *, const QString &)
{
    // Works from the stored code and wording, not from the text, and goes through SetValue, so
    // OnChange runs here too.
    SetValue(stored.Code.value_or(QString()), stored.Wording.value_or(QString()));
}
