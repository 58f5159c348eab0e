/*
 * Edits the caller's brush directly while the dialog is open. The constructor saves the colour and
 * style, builds the controls and shows the brush in them; each choice then goes straight to the
 * brush. Execute keeps the result on OK and otherwise writes the saved values back.
 */
#include "TRGBrushDialog.h"

#include "RGChartPageControls.h"
#include "kordan/controls/kdButton.h"
#include "reportg/model/base/IRGReportUserInterface.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// In TBrushStyle order, so an item's index is the style.
const char *const brushStyleNames[] = {"Plein", "Transparent", "Horizontal", "Vertical", "Diagonal",
                                       "Diagonal inverse", "Croix", "Croix diagonale"};

} // namespace

TRGBrushDialog::TRGBrushDialog(TBrush &Brush, QWidget *parent)
    : TRGForm(parent), m_brush(Brush), m_color(Brush.Color()), m_style(Brush.Style())
{
    buildWindow();
    fillControls();
}

void TRGBrushDialog::buildWindow()
{
    setObjectName(QStringLiteral("RGBrushDialog"));
    setWindowTitle(QStringLiteral("Motif"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    CBStyle = new QComboBox(this);
    CBStyle->setObjectName(QStringLiteral("CBStyle"));
    for (const char *name : brushStyleNames)
        CBStyle->addItem(QString::fromUtf8(name));
    form->addRow(QStringLiteral("&Motif :"), CBStyle);
    layout->addLayout(form);
    BColor = new QPushButton(QStringLiteral("&Couleur..."), this);
    BColor->setObjectName(QStringLiteral("BColor"));
    layout->addWidget(BColor);
    layout->addLayout(rgModalOkCancelButtons(this, BOk, BCancel));

    connect(CBStyle, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Setting the index from code also emits this signal; m_filling keeps fillControls from
        // writing to the brush. An index of -1, no item, is no style.
        if (!m_filling && index >= 0)
            m_brush.SetStyle(TBrushStyle(index));
    });
    connect(BColor, &QPushButton::clicked, this, [this] { chooseColor(); });
}

void TRGBrushDialog::fillControls()
{
    m_filling = true;
    CBStyle->setCurrentIndex(int(m_brush.Style()));
    m_filling = false;
}

void TRGBrushDialog::chooseColor()
{
    TColor color = m_brush.Color();
    if (rgUserInterface().ChooseColor(color)) {
        m_brush.SetColor(color);
        // A clear brush given a colour turns solid.
        fillControls();
    }
}

void TRGBrushDialog::RestoreBrush()
{
    // The colour goes first because setting it can turn a clear brush solid; the style written
    // after it brings the clear brush back.
    m_brush.SetColor(m_color);
    m_brush.SetStyle(m_style);
    fillControls();
}

bool TRGBrushDialog::Execute()
{
    // Every result but mrOk restores the brush, not just the cancel button.
    if (ShowModal() == mrOk)
        return true;
    RestoreBrush();
    return false;
}
