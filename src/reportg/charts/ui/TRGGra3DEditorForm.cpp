/*
 * Binds one page of controls to a chart's 3D view, both ways. FillControls reads the chart into
 * the controls, and each control's handler writes its own value straight to the chart or to its
 * View3DOptions. Only the depth field is kept quiet by Filling; the scroll bars write back
 * whatever they are set to, which is why the values are read before any bar is touched.
 * updateAvailability greys the controls after a fill and after a change of either check box, while
 * UpdateRotationControls redoes just the two that depend on AllowRotation.
 */
#include "TRGGra3DEditorForm.h"

#include "RGChartPageControls.h"
#include "TRGUpDownEdit.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/render/ChartRenderer.h"

#include <QGridLayout>
#include <QScrollBar>

namespace {

// The scroll bars move by this much on a click beside the thumb.
constexpr int scrollPage = 20;

} // namespace

TRGGra3DEditorForm::TRGGra3DEditorForm(QWidget *owner, TCustomChart *chart) : TRGForm(owner), m_chart(chart)
{
    buildWindow();
}

TRGGra3DEditorForm::~TRGGra3DEditorForm() = default;

QScrollBar *TRGGra3DEditorForm::scrollBar(const char *name, int min, int max)
{
    auto *bar = rgNamed(new QScrollBar(Qt::Horizontal, this), name);
    bar->setRange(min, max);
    bar->setPageStep(scrollPage);
    // A tab stop, as its caption's mnemonic and the keyboard's arrows want.
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

void TRGGra3DEditorForm::buildWindow()
{
    setObjectName(QStringLiteral("RGGra3DEditorForm"));
    SetBorderless(true);
    auto *layout = new QGridLayout(this);
    // The handlers capture this and read the field when they run: CBView3d is assigned only once
    // rgCheckBox has returned.
    CBView3d = rgCheckBox(this, "CBView3d", QStringLiteral("&3 Dimensions"), [this] {
        m_chart->SetView3D(CBView3d->isChecked());
        updateAvailability();
    });
    layout->addWidget(CBView3d, 0, 0, 1, 2);
    SE3d = rgNamed(new TRGUpDownEdit(this, 1, 100, 5, 15), "SE3d");
    layout->addWidget(rgCaption(this, QStringLiteral("3&D %:"), SE3d), 1, 0);
    SE3d->OnChange = [this] {
        if (!Filling)
            m_chart->SetChart3DPercent(SE3d->Position());
    };
    layout->addWidget(SE3d, 1, 1);
    CBOrthogonal = rgCheckBox(this, "CBOrthogonal", QStringLiteral("&Orthogonal"), [this] {
        m_chart->View3DOptions()->SetOrthogonal(CBOrthogonal->isChecked());
        updateAvailability();
    });
    layout->addWidget(CBOrthogonal, 2, 0, 1, 2);

    // Each row holds references to the form's own pointers, so the loop below fills SBZoom, LZoom
    // and the rest; the connects that follow rely on them being set.
    struct Bar
    {
        const char *caption;
        QScrollBar *&bar;
        const char *name;
        QLabel *&label;
        const char *labelName;
        int min;
        int max;
    };
    const Bar bars[] = {
        {"&Zoom:", SBZoom, "SBZoom", LZoom, "LZoom", 1, 500},
        {"&Rotation:", SBRotation, "SBRotation", LRotation, "LRotation", 1, 360},
        {"E&levation:", SBElevation, "SBElevation", LElevation, "LElevation", 1, 360},
        {"Décalage &Horiz.:", SBHOffset, "SBHOffset", LHOffset, "LHOffset", -1500, 1500},
        {"Décalage &Vert. :", SBVOffset, "SBVOffset", LVOffset, "LVOffset", -1500, 1500},
    };
    int row = 3;
    for (const Bar &entry : bars) {
        auto *caption = new QLabel(QString::fromUtf8(entry.caption), this);
        layout->addWidget(caption, row, 0);
        entry.bar = scrollBar(entry.name, entry.min, entry.max);
        caption->setBuddy(entry.bar);
        layout->addWidget(entry.bar, row, 1);
        entry.label = rgNamed(new QLabel(this), entry.labelName);
        layout->addWidget(entry.label, row, 2);
        ++row;
    }
    // Connected only now, with the ranges set: a new bar stands at 0, and setRange(1, 500) moves
    // it to 1, which a connected handler would have written to the chart as a zoom of 1%. The
    // pointer is captured once, so the chart has to keep the same options object while the page
    // lives.
    TView3DOptions *options = m_chart->View3DOptions();
    connect(SBZoom, &QScrollBar::valueChanged, this, [this, options](int value) {
        options->SetZoom(value);
        LZoom->setText(QStringLiteral("%1%").arg(value));
    });
    connect(SBRotation, &QScrollBar::valueChanged, this, [this, options](int value) {
        options->SetRotation(value);
        LRotation->setText(QString::number(value));
    });
    connect(SBElevation, &QScrollBar::valueChanged, this, [this, options](int value) {
        options->SetElevation(value);
        LElevation->setText(QString::number(value));
    });
    connect(SBHOffset, &QScrollBar::valueChanged, this, [this, options](int value) {
        options->SetHorizOffset(value);
        LHOffset->setText(QString::number(value));
    });
    connect(SBVOffset, &QScrollBar::valueChanged, this, [this, options](int value) {
        options->SetVertOffset(value);
        LVOffset->setText(QString::number(value));
    });
}

void TRGGra3DEditorForm::DoShow()
{
    TRGForm::DoShow();
    FillControls();
}

void TRGGra3DEditorForm::FillControls()
{
    Filling = true;
    const TView3DOptions &options = *m_chart->View3DOptions();
    // Read every value first: each bar set writes its own.
    const int zoom = options.Zoom();
    const int rotation = options.Rotation();
    const int elevation = options.Elevation();
    const int horizOffset = options.HorizOffset();
    const int vertOffset = options.VertOffset();
    // The range the chart's renderer draws.
    const int min = ChartRenderer::CanRotateFreely() ? 1 : ChartView3D::FirstAngle;
    // Raising the minimum can itself move a bar: a new one standing at 1 goes to 270 when angles
    // start there, and its handler writes 270 to the chart. Setting the values below puts back the
    // angle read above, say 345.
    SBRotation->setMinimum(min);
    SBElevation->setMinimum(min);
    CBView3d->setChecked(m_chart->View3D());
    SE3d->SetPosition(m_chart->Chart3DPercent());
    CBOrthogonal->setChecked(options.Orthogonal());
    const std::pair<QScrollBar *, int> values[] = {
        {SBZoom, zoom}, {SBRotation, rotation}, {SBElevation, elevation}, {SBHOffset, horizOffset}, {SBVOffset, vertOffset}};
    for (const auto &[bar, value] : values)
        bar->setValue(value);
    // A bar already at its value tells nothing: the labels are set here.
    LZoom->setText(QStringLiteral("%1%").arg(SBZoom->value()));
    LRotation->setText(QString::number(SBRotation->value()));
    LElevation->setText(QString::number(SBElevation->value()));
    LHOffset->setText(QString::number(SBHOffset->value()));
    LVOffset->setText(QString::number(SBVOffset->value()));
    updateAvailability();
    Filling = false;
}

// Zoom and offsets need the 3D view, elevation also needs a view that is not orthogonal, and
// rotation needs AllowRotation on top. In 3D with Orthogonal ticked, zoom and offsets stay
// available while both angles are greyed.
void TRGGra3DEditorForm::updateAvailability()
{
    const bool view3D = m_chart->View3D();
    const bool orthogonal = m_chart->View3DOptions()->Orthogonal();
    SE3d->setEnabled(view3D);
    SBZoom->setEnabled(view3D);
    SBHOffset->setEnabled(view3D);
    SBVOffset->setEnabled(view3D);
    CBOrthogonal->setEnabled(view3D && AllowRotation);
    SBRotation->setEnabled(view3D && !orthogonal && AllowRotation);
    SBElevation->setEnabled(view3D && !orthogonal);
}

void TRGGra3DEditorForm::UpdateRotationControls()
{
    CBOrthogonal->setEnabled(m_chart->View3D() && AllowRotation);
    // Relies on the line above having run: it reads back the box's new state, which already
    // combines 3D and AllowRotation.
    SBRotation->setEnabled(CBOrthogonal->isEnabled() && !CBOrthogonal->isChecked());
}
