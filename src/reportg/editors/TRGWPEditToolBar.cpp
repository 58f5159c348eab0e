#include "TRGWPEditToolBar.h"

#include "TRGWPEdit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

struct WPNamedColour
{
    const char *name;
    QRgb rgb;
};

// The sixteen standard colours, by their French names.
constexpr WPNamedColour wpColours[] = {
    {"Noir", 0x000000},   {"Bordeaux", 0x800000}, {"Vert", 0x008000},     {"Olive", 0x808000},
    {"Marine", 0x000080}, {"Violet", 0x800080},   {"Sarcelle", 0x008080}, {"Gris", 0x808080},
    {"Argent", 0xC0C0C0}, {"Rouge", 0xFF0000},    {"Citron vert", 0x00FF00}, {"Jaune", 0xFFFF00},
    {"Bleu", 0x0000FF},   {"Fuchsia", 0xFF00FF},  {"Aqua", 0x00FFFF},     {"Blanc", 0xFFFFFF},
};

// Printer font sizes from 8 points.
constexpr int wpFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

QIcon wpSwatch(const QColor &colour)
{
    QPixmap swatch(12, 12);
    swatch.fill(colour.isValid() ? colour : QColor(Qt::transparent));
    return QIcon(swatch);
}

void wpFillColours(QComboBox *combo)
{
    for (const WPNamedColour &c : wpColours) {
        const QColor colour = QColor::fromRgb(c.rgb);
        combo->addItem(wpSwatch(colour), QString::fromUtf8(c.name), colour);
    }
}

int wpIndexOfColour(const QComboBox *combo, const QBrush &brush)
{
    if (brush.style() == Qt::NoBrush)
        return combo->findData(QColor(), Qt::UserRole);
    return combo->findData(brush.color(), Qt::UserRole);
}

} // namespace

TRGWPEditToolBar::TRGWPEditToolBar(QWidget *parent) : QFrame(parent)
{
    setFixedHeight(31);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);

    FontNameCombo = new QFontComboBox(this);
    FontNameCombo->setToolTip(QStringLiteral("Police"));
    FontNameCombo->setFocusPolicy(Qt::ClickFocus);
    row->addWidget(FontNameCombo);
    FontSizeCombo = new QComboBox(this);
    FontSizeCombo->setToolTip(QStringLiteral("Taille"));
    FontSizeCombo->setFocusPolicy(Qt::ClickFocus);
    for (int size : wpFontSizes)
        FontSizeCombo->addItem(QString::number(size), size);
    row->addWidget(FontSizeCombo);
    FontColorCombo = new QComboBox(this);
    FontColorCombo->setToolTip(QStringLiteral("Couleur du texte"));
    FontColorCombo->setFocusPolicy(Qt::ClickFocus);
    wpFillColours(FontColorCombo);
    row->addWidget(FontColorCombo);
    BackgroundColorCombo = new QComboBox(this);
    BackgroundColorCombo->setToolTip(QStringLiteral("Couleur de fond"));
    BackgroundColorCombo->setFocusPolicy(Qt::ClickFocus);
    BackgroundColorCombo->addItem(wpSwatch(QColor()), QStringLiteral("Aucune"), QColor());
    wpFillColours(BackgroundColorCombo);
    row->addWidget(BackgroundColorCombo);

    const auto add = [this, row](const QString &text, const QString &hint, const QString &icon, bool checkable,
                                 void (TRGWPEditToolBar::*click)()) {
        QToolButton *button = addButton(text, hint, icon, checkable, click);
        row->addWidget(button);
        return button;
    };
    const auto gap = [row] { row->addSpacing(6); };
    gap();
    BoldButton = add(QStringLiteral("G"), QStringLiteral("Gras"), QStringLiteral("format-text-bold"), true,
                     &TRGWPEditToolBar::boldClick);
    ItalicButton = add(QStringLiteral("I"), QStringLiteral("Italique"), QStringLiteral("format-text-italic"), true,
                       &TRGWPEditToolBar::italicClick);
    UnderlineButton = add(QStringLiteral("S"), QStringLiteral("Souligné"), QStringLiteral("format-text-underline"),
                          true, &TRGWPEditToolBar::underlineClick);
    StrikeOutButton = add(QStringLiteral("B"), QStringLiteral("Barré"), QStringLiteral("format-text-strikethrough"),
                          true, &TRGWPEditToolBar::strikeOutClick);
    gap();
    AlignLeftButton = add(QStringLiteral("⇤"), QStringLiteral("Aligner à gauche"),
                          QStringLiteral("format-justify-left"), true, &TRGWPEditToolBar::alignLeftClick);
    AlignRightButton = add(QStringLiteral("⇥"), QStringLiteral("Aligner à droite"),
                           QStringLiteral("format-justify-right"), true, &TRGWPEditToolBar::alignRightClick);
    JustifyButton = add(QStringLiteral("≡"), QStringLiteral("Justifier"), QStringLiteral("format-justify-fill"), true,
                        &TRGWPEditToolBar::justifyClick);
    CenterButton = add(QStringLiteral("↔"), QStringLiteral("Centrer"), QStringLiteral("format-justify-center"), true,
                       &TRGWPEditToolBar::centerClick);
    auto *alignments = new QButtonGroup(this);
    for (QToolButton *button : {AlignLeftButton, AlignRightButton, JustifyButton, CenterButton})
        alignments->addButton(button);
    gap();
    CopyButton = add(QStringLiteral("Cop"), QStringLiteral("Copier"), QStringLiteral("edit-copy"), false,
                     &TRGWPEditToolBar::copyClick);
    CutButton = add(QStringLiteral("Cou"), QStringLiteral("Couper"), QStringLiteral("edit-cut"), false,
                    &TRGWPEditToolBar::cutClick);
    PasteButton = add(QStringLiteral("Col"), QStringLiteral("Coller"), QStringLiteral("edit-paste"), false,
                      &TRGWPEditToolBar::pasteClick);
    gap();
    InsertTableButton = add(QStringLiteral("T"), QStringLiteral("Insérer un tableau"), QStringLiteral("insert-table"),
                            false, &TRGWPEditToolBar::insertTableClick);
    InsertRowButton = add(QStringLiteral("+L"), QStringLiteral("Insérer une ligne"), QString(), false,
                          &TRGWPEditToolBar::insertRowClick);
    InsertColumnButton = add(QStringLiteral("+C"), QStringLiteral("Insérer une colonne"), QString(), false,
                             &TRGWPEditToolBar::insertColumnClick);
    DeleteRowButton = add(QStringLiteral("-L"), QStringLiteral("Supprimer la ligne"), QString(), false,
                          &TRGWPEditToolBar::deleteRowClick);
    DeleteColumnButton = add(QStringLiteral("-C"), QStringLiteral("Supprimer la colonne"), QString(), false,
                             &TRGWPEditToolBar::deleteColumnClick);
    gap();
    BulletsButton = add(QStringLiteral("•"), QStringLiteral("Puces"), QStringLiteral("format-list-unordered"), true,
                        &TRGWPEditToolBar::bulletsClick);
    NumberingButton = add(QStringLiteral("1."), QStringLiteral("Numérotation"), QStringLiteral("format-list-ordered"),
                          true, &TRGWPEditToolBar::numberingClick);
    IndentLessButton = add(QStringLiteral("«"), QStringLiteral("Diminuer le retrait"),
                           QStringLiteral("format-indent-less"), false, &TRGWPEditToolBar::indentLessClick);
    IndentMoreButton = add(QStringLiteral("»"), QStringLiteral("Augmenter le retrait"),
                           QStringLiteral("format-indent-more"), false, &TRGWPEditToolBar::indentMoreClick);
    row->addStretch();

    connect(FontNameCombo, &QFontComboBox::currentFontChanged, this, &TRGWPEditToolBar::fontNameChosen);
    connect(FontSizeCombo, &QComboBox::currentIndexChanged, this, &TRGWPEditToolBar::fontSizeChosen);
    connect(FontColorCombo, &QComboBox::currentIndexChanged, this, &TRGWPEditToolBar::fontColorChosen);
    connect(BackgroundColorCombo, &QComboBox::currentIndexChanged, this, &TRGWPEditToolBar::backgroundColorChosen);
    setEnabled(false);
}

QToolButton *TRGWPEditToolBar::addButton(const QString &text, const QString &hint, const QString &icon,
                                         bool checkable, void (TRGWPEditToolBar::*click)())
{
    auto *button = new QToolButton(this);
    button->setText(text);
    if (!icon.isEmpty())
        button->setIcon(QIcon::fromTheme(icon));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setCheckable(checkable);
    // The editor keeps the focus while the bar is used.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(25, 25);
    connect(button, &QToolButton::clicked, this, click);
    return button;
}

void TRGWPEditToolBar::SetEditor(TRGWPEdit *editor)
{
    if (m_editor == editor)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_editorConnections))
        disconnect(connection);
    m_editorConnections.clear();
    m_editor = editor;
    setEnabled(editor != nullptr);
    if (!editor)
        return;
    m_editorConnections << connect(editor, &QTextEdit::currentCharFormatChanged, this,
                                   &TRGWPEditToolBar::showCharFormat)
                        << connect(editor, &QTextEdit::cursorPositionChanged, this, &TRGWPEditToolBar::showFormat)
                        << connect(editor, &QObject::destroyed, this, [this] {
                               m_editorConnections.clear();
                               setEnabled(false);
                           });
    showFormat();
}

void TRGWPEditToolBar::showFormat()
{
    if (!m_editor)
        return;
    showCharFormat(m_editor->currentCharFormat());
    m_showing = true;
    const Qt::Alignment alignment = m_editor->alignment() & Qt::AlignHorizontal_Mask;
    QToolButton *aligned = alignment & Qt::AlignRight    ? AlignRightButton
                           : alignment & Qt::AlignJustify ? JustifyButton
                           : alignment & Qt::AlignHCenter ? CenterButton
                                                          : AlignLeftButton;
    aligned->setChecked(true);
    const QTextList *list = m_editor->textCursor().currentList();
    const int style = list ? list->format().style() : 0;
    BulletsButton->setChecked(style == QTextListFormat::ListDisc);
    NumberingButton->setChecked(style == QTextListFormat::ListDecimal);
    m_showing = false;
}

void TRGWPEditToolBar::showCharFormat(const QTextCharFormat &format)
{
    m_showing = true;
    const QFont font = format.font();
    FontNameCombo->setCurrentFont(font);
    const int size = FontSizeCombo->findData(qRound(font.pointSizeF()));
    if (size >= 0)
        FontSizeCombo->setCurrentIndex(size);
    FontColorCombo->setCurrentIndex(wpIndexOfColour(FontColorCombo, format.foreground()));
    BackgroundColorCombo->setCurrentIndex(wpIndexOfColour(BackgroundColorCombo, format.background()));
    BoldButton->setChecked(font.bold());
    ItalicButton->setChecked(font.italic());
    UnderlineButton->setChecked(font.underline());
    StrikeOutButton->setChecked(font.strikeOut());
    m_showing = false;
}

void TRGWPEditToolBar::mergeFormat(const QTextCharFormat &format)
{
    if (!m_editor || m_showing)
        return;
    m_editor->mergeCurrentCharFormat(format);
    m_editor->setFocus();
}

void TRGWPEditToolBar::fontNameChosen()
{
    QTextCharFormat format;
    format.setFontFamilies({FontNameCombo->currentFont().family()});
    mergeFormat(format);
}

void TRGWPEditToolBar::fontSizeChosen()
{
    if (FontSizeCombo->currentIndex() < 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(FontSizeCombo->currentData().toInt());
    mergeFormat(format);
}

void TRGWPEditToolBar::fontColorChosen()
{
    const QColor colour = FontColorCombo->currentData().value<QColor>();
    if (!colour.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(colour);
    mergeFormat(format);
}

void TRGWPEditToolBar::backgroundColorChosen()
{
    if (BackgroundColorCombo->currentIndex() < 0)
        return;
    const QColor colour = BackgroundColorCombo->currentData().value<QColor>();
    QTextCharFormat format;
    format.setBackground(colour.isValid() ? QBrush(colour) : QBrush(Qt::NoBrush));
    mergeFormat(format);
}

void TRGWPEditToolBar::boldClick()
{
    QTextCharFormat format;
    format.setFontWeight(BoldButton->isChecked() ? QFont::Bold : QFont::Normal);
    mergeFormat(format);
}

void TRGWPEditToolBar::italicClick()
{
    QTextCharFormat format;
    format.setFontItalic(ItalicButton->isChecked());
    mergeFormat(format);
}

void TRGWPEditToolBar::underlineClick()
{
    QTextCharFormat format;
    format.setFontUnderline(UnderlineButton->isChecked());
    mergeFormat(format);
}

void TRGWPEditToolBar::strikeOutClick()
{
    QTextCharFormat format;
    format.setFontStrikeOut(StrikeOutButton->isChecked());
    mergeFormat(format);
}

void TRGWPEditToolBar::align(Qt::Alignment alignment)
{
    if (m_editor)
        m_editor->setAlignment(alignment);
}

void TRGWPEditToolBar::alignLeftClick()
{
    align(Qt::AlignLeft | Qt::AlignAbsolute);
}

void TRGWPEditToolBar::alignRightClick()
{
    align(Qt::AlignRight | Qt::AlignAbsolute);
}

void TRGWPEditToolBar::justifyClick()
{
    align(Qt::AlignJustify);
}

void TRGWPEditToolBar::centerClick()
{
    align(Qt::AlignHCenter);
}

void TRGWPEditToolBar::copyClick()
{
    if (m_editor)
        m_editor->copy();
}

void TRGWPEditToolBar::cutClick()
{
    if (m_editor)
        m_editor->cut();
}

void TRGWPEditToolBar::pasteClick()
{
    if (m_editor)
        m_editor->paste();
}

void TRGWPEditToolBar::insertTableClick()
{
    if (!m_editor)
        return;
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // The caret goes into the first cell.
    QTextCursor cursor = m_editor->textCursor();
    cursor.insertTable(2, 2, format);
    m_editor->setTextCursor(cursor);
}

// The table commands act on the table at the caret; elsewhere they do
// nothing.
void TRGWPEditToolBar::insertRowClick()
{
    const QTextCursor cursor = m_editor ? m_editor->textCursor() : QTextCursor();
    if (QTextTable *table = cursor.currentTable())
        table->insertRows(table->cellAt(cursor).row() + 1, 1);
}

void TRGWPEditToolBar::insertColumnClick()
{
    const QTextCursor cursor = m_editor ? m_editor->textCursor() : QTextCursor();
    if (QTextTable *table = cursor.currentTable())
        table->insertColumns(table->cellAt(cursor).column() + 1, 1);
}

// The caret stays in the table, at the nearest cell left, unless the table
// went with its last row or column.
void TRGWPEditToolBar::deleteRowClick()
{
    const QTextCursor cursor = m_editor ? m_editor->textCursor() : QTextCursor();
    QTextTable *table = cursor.currentTable();
    if (!table)
        return;
    const QTextTableCell cell = table->cellAt(cursor);
    const bool last = table->rows() == 1;
    table->removeRows(cell.row(), 1);
    if (!last)
        m_editor->setTextCursor(table->cellAt(std::min(cell.row(), table->rows() - 1), cell.column()).firstCursorPosition());
}

void TRGWPEditToolBar::deleteColumnClick()
{
    const QTextCursor cursor = m_editor ? m_editor->textCursor() : QTextCursor();
    QTextTable *table = cursor.currentTable();
    if (!table)
        return;
    const QTextTableCell cell = table->cellAt(cursor);
    const bool last = table->columns() == 1;
    table->removeColumns(cell.column(), 1);
    if (!last)
        m_editor->setTextCursor(
            table->cellAt(cell.row(), std::min(cell.column(), table->columns() - 1)).firstCursorPosition());
}

// A list of the other kind takes this one's style; the same kind again takes
// the paragraphs out of it.
void TRGWPEditToolBar::toggleList(int style)
{
    if (!m_editor)
        return;
    QTextCursor cursor = m_editor->textCursor();
    cursor.beginEditBlock();
    if (QTextList *list = cursor.currentList()) {
        QTextListFormat format = list->format();
        if (format.style() == style) {
            // Every paragraph of the selection leaves its list.
            QTextDocument *document = m_editor->document();
            const QTextBlock last = document->findBlock(cursor.selectionEnd());
            for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid();
                 block = block.next()) {
                if (QTextList *in = block.textList())
                    in->remove(block);
                if (block == last)
                    break;
            }
        } else {
            format.setStyle(QTextListFormat::Style(style));
            list->setFormat(format);
        }
    } else {
        QTextListFormat format;
        format.setStyle(QTextListFormat::Style(style));
        format.setIndent(cursor.blockFormat().indent() + 1);
        QTextBlockFormat block = cursor.blockFormat();
        block.setIndent(0);
        cursor.setBlockFormat(block);
        cursor.createList(format);
    }
    cursor.endEditBlock();
    showFormat();
}

void TRGWPEditToolBar::bulletsClick()
{
    toggleList(QTextListFormat::ListDisc);
}

void TRGWPEditToolBar::numberingClick()
{
    toggleList(QTextListFormat::ListDecimal);
}

// In a list the list moves a level; elsewhere the paragraphs of the
// selection do. Never below the margin.
void TRGWPEditToolBar::indentBy(int step)
{
    if (!m_editor)
        return;
    QTextCursor cursor = m_editor->textCursor();
    if (QTextList *list = cursor.currentList()) {
        QTextListFormat format = list->format();
        format.setIndent(std::max(1, format.indent() + step));
        list->setFormat(format);
        return;
    }
    QTextBlockFormat block;
    block.setIndent(std::max(0, cursor.blockFormat().indent() + step));
    cursor.mergeBlockFormat(block);
}

void TRGWPEditToolBar::indentLessClick()
{
    indentBy(-1);
}

void TRGWPEditToolBar::indentMoreClick()
{
    indentBy(1);
}
