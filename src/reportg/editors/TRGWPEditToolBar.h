#pragma once
// The word-processing tool bar of the preview: font name and size (sizes
// from 8), text and background colour lists, bold, italic, underline,
// strike-out, the four alignments, copy, cut and paste, the table group,
// bullets, numbering and the two indent buttons. It acts on the one
// word-processing editor it is told of, and is inactive (disabled) while
// it serves none.
//
// Ownership: the editor is watched, not owned; an editor freed while served
// leaves the bar inactive.
#include <QFrame>
#include <QPointer>

class QComboBox;
class QFontComboBox;
class QTextCharFormat;
class QToolButton;
class TRGWPEdit;

class TRGWPEditToolBar : public QFrame
{
    Q_OBJECT

public:
    explicit TRGWPEditToolBar(QWidget *parent = nullptr);

    // The editor served; null detaches (the bar goes inactive).
    void SetEditor(TRGWPEdit *editor);
    TRGWPEdit *Editor() const { return m_editor.data(); }

    QFontComboBox *FontNameCombo = nullptr;
    QComboBox *FontSizeCombo = nullptr;
    QComboBox *FontColorCombo = nullptr;
    QComboBox *BackgroundColorCombo = nullptr;
    QToolButton *BoldButton = nullptr;
    QToolButton *ItalicButton = nullptr;
    QToolButton *UnderlineButton = nullptr;
    QToolButton *StrikeOutButton = nullptr;
    QToolButton *AlignLeftButton = nullptr;
    QToolButton *AlignRightButton = nullptr;
    QToolButton *JustifyButton = nullptr;
    QToolButton *CenterButton = nullptr;
    QToolButton *CopyButton = nullptr;
    QToolButton *CutButton = nullptr;
    QToolButton *PasteButton = nullptr;
    QToolButton *InsertTableButton = nullptr;
    QToolButton *InsertRowButton = nullptr;
    QToolButton *InsertColumnButton = nullptr;
    QToolButton *DeleteRowButton = nullptr;
    QToolButton *DeleteColumnButton = nullptr;
    QToolButton *BulletsButton = nullptr;
    QToolButton *NumberingButton = nullptr;
    QToolButton *IndentLessButton = nullptr;
    QToolButton *IndentMoreButton = nullptr;

private:
    QToolButton *addButton(const QString &text, const QString &hint, const QString &icon, bool checkable,
                           void (TRGWPEditToolBar::*click)());
    // The buttons and lists show the format at the editor's caret.
    void showFormat();
    void showCharFormat(const QTextCharFormat &format);
    // Merged into the selection (or what is typed next); the editor keeps
    // the focus.
    void mergeFormat(const QTextCharFormat &format);

    void fontNameChosen();
    void fontSizeChosen();
    void fontColorChosen();
    void backgroundColorChosen();
    void boldClick();
    void italicClick();
    void underlineClick();
    void strikeOutClick();
    void alignLeftClick();
    void alignRightClick();
    void justifyClick();
    void centerClick();
    void copyClick();
    void cutClick();
    void pasteClick();
    void insertTableClick();
    void insertRowClick();
    void insertColumnClick();
    void deleteRowClick();
    void deleteColumnClick();
    void bulletsClick();
    void numberingClick();
    void indentLessClick();
    void indentMoreClick();
    void align(Qt::Alignment alignment);
    void toggleList(int style);
    void indentBy(int step);

    QPointer<TRGWPEdit> m_editor;
    QList<QMetaObject::Connection> m_editorConnections;
    // Set while the bar shows the editor's format, so its lists do not
    // write back what they were given.
    bool m_showing = false;
};
