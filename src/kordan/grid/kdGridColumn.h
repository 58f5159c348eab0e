#pragma once
// One column of the framework grid: which field it shows, how, and which
// cell editor edits it. Its settings live here whether it is shown or not;
// the grid lays out the visible ones in collection order.
#include "kdGridTypes.h"

#include "platform/rtl/Color.h"

#include <QFont>
#include <QStringList>
#include <memory>

class TField;
class TKDColMessObject;
class TKDColumns;
class TKDCustomGrid;
class TKDCustomGridPanel;

class TKDColumn
{
public:
    // A new column takes the grid's font and colours, is 64 pixels wide and
    // hidden (made visible by the caller).
    explicit TKDColumn(TKDColumns *collection);
    ~TKDColumn();
    TKDColumn(const TKDColumn &) = delete;
    TKDColumn &operator=(const TKDColumn &) = delete;

    TKDColumns *Collection() const { return m_collection; }
    TKDCustomGrid *Grid() const;
    // Position in the grid's KDColumns.
    int Index() const;

    TKDColumnAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TKDColumnAlignment value);
    // Unique within the grid (case-sensitive); EKDGrid 1002 for a duplicate.
    const QString &ColName() const { return m_colName; }
    void SetColName(const QString &value);
    TColor Color() const { return m_color; }
    void SetColor(TColor value);
    // A cell-editor class registered by name (kdGridPanelClasses.h); an
    // unknown name raises EKDGrid 1001, stays stored, and the column keeps
    // its previous editor.
    const QString &ComponentClassName() const { return m_componentClassName; }
    void SetComponentClassName(const QString &value);
    // The message shown when the column is entered without an editor, and
    // copied to the editor that edits it (owned by the column).
    TKDColMessObject *Context() const { return m_context.get(); }
    // Width in characters; sets Width from the field's display width.
    int DisplayWidth() const { return m_displayWidth; }
    void SetDisplayWidth(int value);
    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &value);
    const QFont &Font() const { return m_font; }
    void SetFont(const QFont &value);
    // The colour of the cell font.
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor value);
    // No cell editor in this column.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    // The user may resize the column.
    bool Sizeable = true;
    // Tab stops in this column.
    bool TabStop = true;
    int Tag = 0;
    TKDColumnAlignment TitleAlignment() const { return m_titleAlignment; }
    void SetTitleAlignment(TKDColumnAlignment value);
    const QString &TitleCaption() const { return m_titleCaption; }
    void SetTitleCaption(const QString &value);
    TColor TitleColor() const { return m_titleColor; }
    void SetTitleColor(TColor value);
    const QFont &TitleFont() const { return m_titleFont; }
    void SetTitleFont(const QFont &value);
    TColor TitleFontColor() const { return m_titleFontColor; }
    void SetTitleFontColor(TColor value);
    bool Visible() const { return m_visible; }
    // Hiding the only column on screen keeps it on screen.
    void SetVisible(bool value);
    // Laid out by the grid: visible, or hidden while it was the only one shown.
    bool KeptOnScreen() const { return m_keptOnScreen; }
    // Pixels.
    int Width() const { return m_width; }
    void SetWidth(int value);
    // One text per footer row; a missing entry is an empty text.
    QStringList FooterTexts;
    QString FooterText(int row) const { return row >= 0 && row < FooterTexts.size() ? FooterTexts.at(row) : QString(); }

    // The field of the grid's dataset named FieldName; nullptr without one.
    TField *Field() const;
    // Takes the field and its name as the field writes it.
    void SetField(TField *field);
    // Forgets the field found, for a dataset closed or changed.
    void ClearField() { m_field = nullptr; }
    // The shared cell editor of ComponentClassName; nullptr before one is set.
    TKDCustomGridPanel *Editor() const { return m_editor; }

    // Settings taken from the field (or the grid without one).
    void RestoreDefaults();
    // 64 without field; else the field's display width in "0"s plus 4, at
    // least the title's width plus 4 with titles.
    int GetDefaultWidth() const;
    // Copies every setting of source.
    void Assign(const TKDColumn &source);

private:
    friend class TKDColumns;
    void changed(bool layout);

    TKDColumns *m_collection;
    TKDColumnAlignment m_alignment = kdcaLeftJustify;
    QString m_colName;
    TColor m_color = clWindow;
    QString m_componentClassName;
    int m_displayWidth = 0;
    QString m_fieldName;
    QFont m_font;
    TColor m_fontColor = clWindowText;
    bool m_readOnly = false;
    TKDColumnAlignment m_titleAlignment = kdcaLeftJustify;
    QString m_titleCaption;
    TColor m_titleColor = clBtnFace;
    QFont m_titleFont;
    TColor m_titleFontColor = clWindowText;
    bool m_visible = false;
    bool m_keptOnScreen = false;
    int m_width = 64;
    mutable TField *m_field = nullptr;
    TKDCustomGridPanel *m_editor = nullptr;
    std::unique_ptr<TKDColMessObject> m_context;
};
