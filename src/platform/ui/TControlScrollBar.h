#pragma once
// One of a form's two automatic scroll bars, as the form's code sees it.
// While the form scrolls automatically (TForm::AutoScroll), Range is the
// extent of its content along the bar and Position how far the content is
// scrolled; otherwise both stay 0. All values are pixels.
#include <QPointer>

class FormAutoScroll;
class QScrollBar;

enum TScrollBarKind { sbHorizontal, sbVertical };

class TControlScrollBar
{
public:
    explicit TControlScrollBar(TScrollBarKind kind) : m_kind(kind) {}

    TScrollBarKind Kind() const { return m_kind; }
    int Range() const { return m_range; }
    int Position() const;
    // Scrolls the content, within what the range leaves: 0 up to the range
    // less the visible client.
    void SetPosition(int value);
    // Kept past the content, counted in the range. 0 by default.
    int Margin() const { return m_margin; }
    void SetMargin(int value);
    // The bar shows: its range is larger than the client.
    bool IsScrollBarVisible() const;

private:
    friend class FormAutoScroll;

    TScrollBarKind m_kind;
    int m_range = 0;
    int m_margin = 0;
    // Both set while the form scrolls automatically; the bar's widget only
    // once it had to show.
    FormAutoScroll *m_scroller = nullptr;
    QPointer<QScrollBar> m_widget;
};
