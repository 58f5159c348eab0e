#pragma once
// The automatic scrolling of a form. It keeps each bar's range at the extent
// of what the form holds (never less than the form's answer to the
// constraint message), shows a bar only while its range is larger than what
// stays visible, and scrolls the content under the bars: controls placed by
// position move by the amount scrolled, and a layout is laid out on the
// whole content, shifted. A form whose content fits keeps its look: no bar,
// nothing moved.
//
// Made when the form's AutoScroll is switched on, freed when it is switched
// off (the content goes back to where it was and the layout gets its own
// size rule back). The bars' widgets are children of the form.
#include <QLayout>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <optional>

class QScrollBar;
class TControlScrollBar;
class TForm;

class FormAutoScroll : public QObject
{
public:
    FormAutoScroll(TForm *form, TControlScrollBar &horz, TControlScrollBar &vert);
    ~FormAutoScroll() override;

    // Computes the ranges again and places the bars and the content.
    void Update();
    // The form is being destroyed: stop watching it and put nothing back.
    void Abandon();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isBar(const QObject *object) const;
    // The controls placed by position: the form's own children that are not
    // windows, bars or placed by the form's layout.
    bool isPositioned(const QWidget *child) const;
    // The right and bottom edges of the content, unscrolled.
    QSize contentExtent() const;
    int constraintAnswer(int wParam) const;
    // The bar's widget shown over the given rectangle, or hidden.
    void placeBar(TControlScrollBar &bar, bool shown, const QRect &where, int maximum, int page);
    // Moves the content to the given scroll offset; content is the size the
    // layout, when there is one, lays out on.
    void scrollContent(QPoint offset, QSize content);
    void shiftLayout(QPoint offset, QSize content);
    // While scrolling, the layout must not hold the form to its own minimum
    // size: the content, not the form, keeps that size.
    void takeLayout();
    void giveLayoutBack();
    void scheduleUpdate();
    void barMoved();
    // A wheel turned over the form: the vertical bar scrolls, else the
    // horizontal one. True when a bar took it.
    bool wheel(QEvent *event);

    TForm *m_form;
    TControlScrollBar &m_horz;
    TControlScrollBar &m_vert;
    QPoint m_offset;
    QSize m_content;
    QPointer<QLayout> m_layout;
    // How far the layout's controls stand from where it placed them.
    QPoint m_layoutShift;
    std::optional<QLayout::SizeConstraint> m_layoutConstraint;
    bool m_updating = false;
    bool m_updatePending = false;
    bool m_abandoned = false;
};
