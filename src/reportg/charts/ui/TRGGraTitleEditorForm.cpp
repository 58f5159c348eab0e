/*
 * Edits the title or the foot of a chart directly, with no OK step. The controls act on
 * EditedTitle, which CBTitlesChange points at the other object before refilling them. FillControls
 * carries the title's state to the controls, and the handlers carry changes the other way. Since
 * setting the text programmatically also raises the change signal, m_fillingText keeps a fill from
 * being written back.
 */
#include "TRGGraTitleEditorForm.h"

#include "RGChartPageControls.h"
#include "TRGRadioGroup.h"
#include "reportg/charts/model/TChartTitle.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/render/ChartQtStyles.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPlainTextEdit>

namespace {

// The alignment group lists left, centre, right; the values run left,
// right, centre.
constexpr TAlignment itemAlignments[] = {taLeftJustify, taCenter, taRightJustify};

// Turns an alignment into its position in the group, for example taCenter into 1. An alignment not
// in the table gives -1, so the table, the bound of 3 and the captions in buildWindow must stay in
// step.
int alignmentItem(TAlignment alignment)
{
    for (int i = 0; i < 3; ++i)
        if (itemAlignments[i] == alignment)
            return i;
    return -1;
}

} // namespace

TRGGraTitleEditorForm::TRGGraTitleEditorForm(QWidget *owner, TCustomChart *chart, TChartTitle *title)
    : TRGForm(owner), EditedTitle(title), m_chart(chart)
{
    buildWindow();
}

TRGGraTitleEditorForm::~TRGGraTitleEditorForm() = default;

// The handlers capture the form and read EditedTitle when they run, so switching between title and
// foot needs no reconnecting.
void TRGGraTitleEditorForm::buildWindow()
{
    setObjectName(QStringLiteral("RGGraTitleEditorForm"));
    SetBorderless(true);
    auto *layout = new QGridLayout(this);
    CBTitles = rgNamed(new QComboBox(this), "CBTitles");
    CBTitles->addItems({QStringLiteral("Titre"), QStringLiteral("Pied")});
    connect(CBTitles, &QComboBox::activated, this, [this] { CBTitlesChange(); });
    layout->addWidget(CBTitles, 0, 0);
    CBVisible = rgCheckBox(this, "CBVisible", QStringLiteral("&Visible"),
                           [this] { EditedTitle->SetVisible(CBVisible->isChecked()); });
    layout->addWidget(CBVisible, 1, 0);
    CBAdjust = rgCheckBox(this, "CBAdjust", QStringLiteral("&Ajuster Cadre"),
                          [this] { EditedTitle->SetAdjustFrame(CBAdjust->isChecked()); });
    layout->addWidget(CBAdjust, 2, 0);
    BFont = rgButton(this, "BFont", QStringLiteral("P&olice..."), [this] {
        // The sample text is redrawn only when the font choice reports a change.
        if (rgUserInterface().ChooseFont(*EditedTitle->Font()))
            showFont();
    });
    layout->addWidget(BFont, 3, 0);
    BFrame = rgButton(this, "BFrame", QStringLiteral("&Bordure"),
                      [this] { rgUserInterface().EditPen(*EditedTitle->Frame()); });
    layout->addWidget(BFrame, 4, 0);
    BBrush = rgButton(this, "BBrush", QStringLiteral("&Motif..."),
                      [this] { rgUserInterface().EditBrush(*EditedTitle->Brush()); });
    layout->addWidget(BBrush, 5, 0);
    RGAlign = rgNamed(new TRGRadioGroup(this, QStringLiteral("Alignement:"),
                                        {QStringLiteral("&Gauche"), QStringLiteral("&Centrer"),
                                         QStringLiteral("&Droite")}),
                      "RGAlign");
    RGAlign->OnClick = [this] { RGAlignClick(); };
    layout->addWidget(RGAlign, 6, 0);
    MText = rgNamed(new QPlainTextEdit(this), "MText");
    // Without wrapping, each row on screen is one line of the title, matching the split in
    // MTextChange.
    MText->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab types a tab character into the text and does not move to the next control.
    MText->setTabChangesFocus(false);
    MText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(MText, &QPlainTextEdit::textChanged, this, [this] { MTextChange(); });
    // Spans rows 0 to 6, beside the seven controls of the left column.
    layout->addWidget(MText, 0, 1, 7, 1);
}

void TRGGraTitleEditorForm::DoShow()
{
    TRGForm::DoShow();
    FillControls();
}

void TRGGraTitleEditorForm::FillControls()
{
    // Anything other than the chart's foot is shown as entry 0, the title.
    CBTitles->setCurrentIndex(EditedTitle == m_chart->Foot() ? 1 : 0);
    CBVisible->setChecked(EditedTitle->Visible());
    CBAdjust->setChecked(EditedTitle->AdjustFrame());
    RGAlign->SetItemIndex(alignmentItem(EditedTitle->Alignment()));
    // setPlainText emits textChanged before it returns, so the flag has to surround the call.
    m_fillingText = true;
    MText->setPlainText(EditedTitle->Text()->Lines().join(QLatin1Char('\n')));
    m_fillingText = false;
    showFont();
}

// Shows the text in the title's own font, converted to a Qt font.
void TRGGraTitleEditorForm::showFont()
{
    MText->setFont(ChartFont(*EditedTitle->Font()));
}

// EditedTitle has to change before the refill, which reads everything from it.
void TRGGraTitleEditorForm::CBTitlesChange()
{
    EditedTitle = CBTitles->currentIndex() == 1 ? m_chart->Foot() : m_chart->Title();
    FillControls();
}

void TRGGraTitleEditorForm::RGAlignClick()
{
    const int item = RGAlign->ItemIndex();
    // Guards the table access: an index outside 0 to 2, such as -1 for no selection, leaves the
    // alignment as it is.
    if (item >= 0 && item < 3)
        EditedTitle->SetAlignment(itemAlignments[item]);
}

void TRGGraTitleEditorForm::MTextChange()
{
    if (m_fillingText)
        return;
    // An emptied editor gives a list with one empty line, not an empty list.
    const QStringList lines = MText->toPlainText().split(QLatin1Char('\n'));
    if (lines != EditedTitle->Text()->Lines())
        EditedTitle->Text()->SetLines(lines);
}
