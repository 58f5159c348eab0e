/*
 * Writes the user's changes straight into the caller's pen and relies on a copy of its values,
 * taken in the constructor, to undo them. The control handlers skip their write while m_filling is
 * set, so fillControls can load the controls without altering the pen. Execute decides at the end
 * whether the changes stay.
 */
#include "TRGPenDialog.h"

#include "RGChartPageControls.h"
#include "kordan/controls/kdButton.h"
#include "reportg/charts/model/TChartPen.h"
#include "reportg/model/base/IRGReportUserInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// In TPenStyle order, so an item's index is the style.
const char *const penStyleNames[] = {"Plein", "Tirets", "Points", "Tiret point", "Tiret point point", "Aucun",
                                     "Intérieur"};
constexpr int maximumPenWidth = 100;

} // namespace

// m_visible is computed from m_chartPen, so m_chartPen must stay declared before it in the class.
// A plain pen leaves m_chartPen null and counts as visible. The mode is saved although no control
// here edits it.
TRGPenDialog::TRGPenDialog(TPen &Pen, QWidget *parent)
    : TRGForm(parent), m_pen(Pen), m_chartPen(dynamic_cast<TChartPen *>(&Pen)), m_color(Pen.Color()),
      m_style(Pen.Style()), m_mode(Pen.Mode()), m_width(Pen.Width()), m_visible(m_chartPen ? m_chartPen->Visible() : true)
{
    buildWindow();
    fillControls();
}

void TRGPenDialog::buildWindow()
{
    setObjectName(QStringLiteral("RGPenDialog"));
    setWindowTitle(QStringLiteral("Crayon"));
    auto *layout = new QVBoxLayout(this);
    CBVisible = new QCheckBox(QStringLiteral("&Visible"), this);
    CBVisible->setObjectName(QStringLiteral("CBVisible"));
    CBVisible->setVisible(m_chartPen != nullptr);
    layout->addWidget(CBVisible);
    auto *form = new QFormLayout;
    CBStyle = new QComboBox(this);
    CBStyle->setObjectName(QStringLiteral("CBStyle"));
    for (const char *name : penStyleNames)
        CBStyle->addItem(QString::fromUtf8(name));
    form->addRow(QStringLiteral("&Style :"), CBStyle);
    SEWidth = new QSpinBox(this);
    SEWidth->setObjectName(QStringLiteral("SEWidth"));
    SEWidth->setRange(1, maximumPenWidth);
    form->addRow(QStringLiteral("&Epaisseur :"), SEWidth);
    layout->addLayout(form);
    BColor = new QPushButton(QStringLiteral("&Couleur..."), this);
    BColor->setObjectName(QStringLiteral("BColor"));
    layout->addWidget(BColor);
    layout->addLayout(rgModalOkCancelButtons(this, BOk, BCancel));

    connect(CBVisible, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_filling && m_chartPen)
            m_chartPen->SetVisible(on);
    });
    connect(CBStyle, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_filling && index >= 0)
            m_pen.SetStyle(TPenStyle(index));
    });
    connect(SEWidth, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_filling)
            m_pen.SetWidth(value);
    });
    connect(BColor, &QPushButton::clicked, this, [this] { chooseColor(); });
}

void TRGPenDialog::fillControls()
{
    m_filling = true;
    // The saved value matches the pen at both calls: just after construction and just after
    // RestorePen.
    CBVisible->setChecked(m_visible);
    CBStyle->setCurrentIndex(int(m_pen.Style()));
    // A width outside 1 to 100 is only shown clamped: a pen of width 0 shows 1 and keeps 0 until
    // the user changes the box, because m_filling blocks the write.
    SEWidth->setValue(qBound(1, m_pen.Width(), maximumPenWidth));
    m_filling = false;
}

void TRGPenDialog::chooseColor()
{
    // The chooser works on a copy, so the pen is written only when it reports a choice.
    TColor color = m_pen.Color();
    if (rgUserInterface().ChooseColor(color))
        m_pen.SetColor(color);
}

void TRGPenDialog::RestorePen()
{
    m_pen.SetColor(m_color);
    m_pen.SetStyle(m_style);
    m_pen.SetMode(m_mode);
    m_pen.SetWidth(m_width);
    if (m_chartPen)
        m_chartPen->SetVisible(m_visible);
    fillControls();
}

bool TRGPenDialog::Execute()
{
    // Any result but mrOk, not just the Cancel button, undoes the changes.
    if (ShowModal() == mrOk)
        return true;
    RestorePen();
    return false;
}
