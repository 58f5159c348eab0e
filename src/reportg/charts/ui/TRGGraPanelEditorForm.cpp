/*
 * Edits the look of a chart's panel: bevels, border, colour, gradient and background image.
 * FillControls loads the page on each show, and the handlers then write the user's changes
 * directly to the chart. Two helpers keep dependent controls in step and are used both on loading
 * and after a change: fillGradient enables the gradient controls only while the gradient is
 * visible, and fillBackImage does the same for the image options while an image is loaded. One
 * button both loads and clears the image, depending on whether the chart has one.
 */
#include "TRGGraPanelEditorForm.h"

#include "RGChartPageControls.h"
#include "TRGColorSwatch.h"
#include "TRGRadioGroup.h"
#include "TRGUpDownEdit.h"
#include "platform/graphics/EInvalidGraphic.h"
#include "platform/graphics/TPicture.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/report/RGChartPictureFile.h"
#include "reportg/model/base/IRGReportUserInterface.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>

namespace {

// Shared by the inner and the outer bevel group. The index is cast to TPanelBevel and back, so the
// order here must follow the enum.
const QStringList bevelItems = {QStringLiteral("Aucun"), QStringLiteral("Abaissé"), QStringLiteral("Surélevé")};

} // namespace

TRGGraPanelEditorForm::TRGGraPanelEditorForm(QWidget *owner, TCustomChart *chart) : TRGForm(owner), m_chart(chart)
{
    buildWindow();
}

TRGGraPanelEditorForm::~TRGGraPanelEditorForm() = default;

void TRGGraPanelEditorForm::buildWindow()
{
    setObjectName(QStringLiteral("RGGraPanelEditorForm"));
    SetBorderless(true);
    auto *layout = new QGridLayout(this);
    RGBevelIn = rgNamed(new TRGRadioGroup(this, QStringLiteral("Bordure &Int.:"), bevelItems), "RGBevelIn");
    // There is no Filling check in the two bevel handlers; the comparison does that work. While
    // loading, the index comes from the chart, so it equals the stored bevel and nothing is
    // written. Choosing the selected bevel again is ignored in the same way.
    RGBevelIn->OnClick = [this] {
        const auto bevel = TPanelBevel(RGBevelIn->ItemIndex());
        if (m_chart->BevelInner() != bevel)
            m_chart->SetBevelInner(bevel);
    };
    layout->addWidget(RGBevelIn, 0, 0, 2, 1);
    RGBevelOut = rgNamed(new TRGRadioGroup(this, QStringLiteral("Bordure &Ext.:"), bevelItems), "RGBevelOut");
    RGBevelOut->OnClick = [this] {
        const auto bevel = TPanelBevel(RGBevelOut->ItemIndex());
        if (m_chart->BevelOuter() != bevel)
            m_chart->SetBevelOuter(bevel);
    };
    layout->addWidget(RGBevelOut, 2, 0, 2, 1);

    // The box knows two states: checked stores bsSingle and unchecked bsNone. FillControls ticks
    // it for bsSingle alone.
    CBPanelBorder = rgCheckBox(this, "CBPanelBorder", QStringLiteral("&Bordure"),
                               [this] { m_chart->SetBorderStyle(CBPanelBorder->isChecked() ? bsSingle : bsNone); });
    layout->addWidget(CBPanelBorder, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Larg.:"), this), 1, 1);
    SEPanelWi = rgNamed(new TRGUpDownEdit(this, 0, 100, 1, 1), "SEPanelWi");
    // Two conditions guard the write: the page must not be loading, and the width must really
    // differ from the chart's. The border width below follows the same pattern.
    SEPanelWi->OnChange = [this] {
        if (!Filling && m_chart->BevelWidth() != SEPanelWi->Position())
            m_chart->SetBevelWidth(SEPanelWi->Position());
    };
    layout->addWidget(SEPanelWi, 1, 2);
    SEPanelBor = rgNamed(new TRGUpDownEdit(this, 0, 100), "SEPanelBor");
    layout->addWidget(rgCaption(this, QStringLiteral("&Prof.:"), SEPanelBor), 2, 1);
    SEPanelBor->OnChange = [this] {
        if (!Filling && m_chart->BorderWidth() != SEPanelBor->Position())
            m_chart->SetBorderWidth(SEPanelBor->Position());
    };
    layout->addWidget(SEPanelBor, 2, 2);
    BPanelColor = rgButton(this, "BPanelColor", QStringLiteral("Couleur &Panneau"), [this] {
        rgChooseColor(m_chart->Color(), [this](TColor color) { m_chart->SetColor(color); });
    });
    layout->addWidget(BPanelColor, 3, 1, 1, 2);

    auto *gradient = rgNamed(new QGroupBox(QStringLiteral("Gradient"), this), "GBGradient");
    auto *gradientLayout = new QGridLayout(gradient);
    // After the switch is stored, fillGradient runs to enable or disable the direction, colour
    // buttons and swatches to match.
    CBGradVisible = rgCheckBox(gradient, "CBGradVisible", QStringLiteral("&Visible"), [this] {
        m_chart->Gradient()->SetVisible(CBGradVisible->isChecked());
        fillGradient();
    });
    gradientLayout->addWidget(CBGradVisible, 0, 0);
    ComboBox1 = rgNamed(new QComboBox(gradient), "ComboBox1");
    gradientLayout->addWidget(rgCaption(gradient, QStringLiteral("&Direction:"), ComboBox1), 1, 0);
    // The item index is used as the TGradientDirection value, here and in fillGradient, so the
    // items must keep the enum's order.
    ComboBox1->addItems({QStringLiteral("Haut Bas"), QStringLiteral("Bas haut"), QStringLiteral("Gauche droite"),
                         QStringLiteral("Droite gauche"), QStringLiteral("Depuis le centre"),
                         QStringLiteral("Depuis haut gauche"), QStringLiteral("Depuis bas gauche")});
    connect(ComboBox1, &QComboBox::activated, this,
            [this](int index) { m_chart->Gradient()->SetDirection(TGradientDirection(index)); });
    gradientLayout->addWidget(ComboBox1, 1, 1, 1, 2);
    BGradientStart = rgButton(gradient, "BGradientStart", QStringLiteral("Couleur &Début"), [this] {
        // The swatch is recoloured in the same callback that stores the colour, so what it shows
        // and what the chart holds change together.
        rgChooseColor(m_chart->Gradient()->StartColor(), [this](TColor color) {
            m_chart->Gradient()->SetStartColor(color);
            Shape1->SetColor(color);
        });
    });
    gradientLayout->addWidget(BGradientStart, 2, 0, 1, 2);
    Shape1 = rgNamed(new TRGColorSwatch(gradient), "Shape1");
    // A click on the swatch is passed on to its button, so there is one path for choosing the
    // colour. Qt's click does nothing on a disabled button, so a hidden gradient can't be edited
    // this way either.
    Shape1->OnClick = [this] { BGradientStart->click(); };
    gradientLayout->addWidget(Shape1, 2, 2);
    BGradientEnd = rgButton(gradient, "BGradientEnd", QStringLiteral("Couleur &Fin"), [this] {
        rgChooseColor(m_chart->Gradient()->EndColor(), [this](TColor color) {
            m_chart->Gradient()->SetEndColor(color);
            Shape2->SetColor(color);
        });
    });
    gradientLayout->addWidget(BGradientEnd, 3, 0, 1, 2);
    Shape2 = rgNamed(new TRGColorSwatch(gradient), "Shape2");
    Shape2->OnClick = [this] { BGradientEnd->click(); };
    gradientLayout->addWidget(Shape2, 3, 2);
    layout->addWidget(gradient, 0, 3, 4, 1);

    auto *image = rgNamed(new QGroupBox(QStringLiteral("Image Fond"), this), "GBImage");
    auto *imageLayout = new QGridLayout(image);
    // This caption lasts only until the first show, when fillBackImage replaces it with the one
    // that fits the chart's image.
    BBrowseImage = rgButton(image, "BBrowseImage", QStringLiteral("Charger..."), [this] { BBrowseImageClick(); });
    imageLayout->addWidget(BBrowseImage, 0, 0);
    CBImageInside = rgCheckBox(image, "CBImageInside", QStringLiteral("Dedans"),
                               [this] { m_chart->SetBackImageInside(CBImageInside->isChecked()); });
    imageLayout->addWidget(CBImageInside, 1, 0);
    RGBitmap = rgNamed(new TRGRadioGroup(image, QStringLiteral("St&yle"),
                                         {QStringLiteral("Ajusté"), QStringLiteral("Mosaïque"),
                                          QStringLiteral("Centrer")}),
                       "RGBitmap");
    // The button index is the TTeeBackImageMode value, so these three captions are tied to the
    // enum's order as well.
    RGBitmap->OnClick = [this] { m_chart->SetBackImageMode(TTeeBackImageMode(RGBitmap->ItemIndex())); };
    imageLayout->addWidget(RGBitmap, 0, 1, 2, 1);
    layout->addWidget(image, 4, 0, 1, 4);
}

void TRGGraPanelEditorForm::DoShow()
{
    TRGForm::DoShow();
    FillControls();
}

// Loads all controls from the chart while Filling is true. The two helpers run inside that span,
// and each also sets the enabled state of the controls it looks after.
void TRGGraPanelEditorForm::FillControls()
{
    Filling = true;
    RGBevelIn->SetItemIndex(int(m_chart->BevelInner()));
    RGBevelOut->SetItemIndex(int(m_chart->BevelOuter()));
    CBPanelBorder->setChecked(m_chart->BorderStyle() == bsSingle);
    SEPanelWi->SetPosition(m_chart->BevelWidth());
    SEPanelBor->SetPosition(m_chart->BorderWidth());
    fillGradient();
    RGBitmap->SetItemIndex(int(m_chart->BackImageMode()));
    CBImageInside->setChecked(m_chart->BackImageInside());
    fillBackImage();
    Filling = false;
}

// Reads the gradient afresh and sets both the values and the enabled state. The visible box is
// left out of the loop below: if it were disabled with the rest, a hidden gradient couldn't be
// turned on again.
void TRGGraPanelEditorForm::fillGradient()
{
    const TChartGradient &gradient = *m_chart->Gradient();
    CBGradVisible->setChecked(gradient.Visible());
    ComboBox1->setCurrentIndex(int(gradient.Direction()));
    Shape1->SetColor(gradient.StartColor());
    Shape2->SetColor(gradient.EndColor());
    // The casts give the list a single element type, which the range loop needs because the
    // controls are of different classes.
    for (QWidget *control : {static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(BGradientStart),
                             static_cast<QWidget *>(BGradientEnd), static_cast<QWidget *>(Shape1),
                             static_cast<QWidget *>(Shape2)})
        control->setEnabled(gradient.Visible());
}

void TRGGraPanelEditorForm::fillBackImage()
{
    // A picture object without a graphic counts as no image. BBrowseImageClick uses the same test,
    // so the caption matches what the next click will do.
    const bool loaded = m_chart->BackImage()->Graphic() != nullptr;
    BBrowseImage->setText(loaded ? QStringLiteral("&Effacer") : QStringLiteral("&Parcourir..."));
    RGBitmap->setEnabled(loaded);
    CBImageInside->setEnabled(loaded);
}

// Works as a toggle. With an image present the click removes it without opening a dialog;
// otherwise the user picks a file, and cancelling leaves the chart as it was. To replace an image,
// the user clicks twice: once to clear and once to load.
void TRGGraPanelEditorForm::BBrowseImageClick()
{
    if (m_chart->BackImage()->Graphic()) {
        m_chart->SetBackImage(nullptr);
    } else {
        TRGOpenFileDialog dialog;
        dialog.Filter = rgPictureFileFilter();
        dialog.DefaultExtension = QStringLiteral("BMP");
        QString fileName;
        if (rgUserInterface().ChooseOpenFileName(dialog, fileName)) {
            try {
                // The file is read into a local picture first, and the chart is touched only once
                // that has worked. A file that can't be read as a picture therefore leaves the
                // chart without an image, as before.
                TPicture picture;
                rgLoadPictureFile(picture, fileName);
                m_chart->SetBackImage(&picture);
            } catch (const EInvalidGraphic &e) {
                rgUserInterface().ShowMessage(e.Message(), QString(), TRGMessageKind::Error);
            }
        }
    }
    // Reached after clearing, loading, cancelling or a reported error, so the caption and the
    // image options follow the chart's actual state in each case.
    fillBackImage();
}
