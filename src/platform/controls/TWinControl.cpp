/*
 * Keeps child controls in m_controls, graphic ones before windowed ones, and stacks the aligned
 * ones against the top and bottom edges. insertControl sets only the list and the parent link,
 * whereas a resize, Loaded, Realign and the removal of an aligned child all lead to alignControls.
 * There isLaidOut refuses the work while the control loads or is destroyed, and m_aligning keeps a
 * layout from starting inside another.
 */
#include "TWinControl.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>

TWinControl::TWinControl(TComponent *owner) : TControl(owner)
{
}

TWinControl::~TWinControl()
{
    // Comes before the children go: removeControl asks for a layout for each aligned child, and
    // isLaidOut turns it down once csDestroying is set.
    Destroying();
    while (!m_controls.isEmpty())
        delete m_controls.last(); // its destructor leaves this list
}

TControl *TWinControl::Controls(int index) const
{
    if (index < 0 || index >= m_controls.size())
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
    return m_controls.at(index);
}

bool TWinControl::ContainsControl(const TControl *control) const
{
    for (const TControl *c = control; c; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    // Compared before the base call overwrites the old size. A plain move needs no layout, as
    // aligned children are placed from this control's own 0, 0.
    const bool resized = width != Width() || height != Height();
    TControl::SetBounds(left, top, width, height);
    if (resized)
        alignControls(nullptr);
}

void TWinControl::Realign()
{
    alignControls(nullptr);
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    alignControls(nullptr);
}

void TWinControl::GetChildren(const TGetChildProc &proc, TComponent *root) const
{
    for (TControl *control : m_controls)
        if (control->Owner() == root)
            proc(control);
}

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    for (TControl *child : m_controls)
        child->ParentFontChanged();
}

void TWinControl::insertControl(TControl *control)
{
    // Graphic controls stay behind the windowed ones.
    if (dynamic_cast<TWinControl *>(control)) {
        m_controls.append(control);
    } else {
        // With no windowed child this finds the end, so the control is appended; in [g1, g2, w1] a
        // new graphic one goes in at index 2.
        const auto firstWindowed = std::find_if(m_controls.begin(), m_controls.end(), [](TControl *c) {
            return dynamic_cast<TWinControl *>(c) != nullptr;
        });
        m_controls.insert(firstWindowed - m_controls.begin(), control);
    }
    control->m_parent = this;
}

void TWinControl::removeControl(TControl *control)
{
    m_controls.removeOne(control);
    control->m_parent = nullptr;
    if (control->Align() != alNone)
        alignControls(nullptr);
}

void TWinControl::moveControl(TControl *control, bool toFront)
{
    // Each kind has its own span of the list: in [g1, g2, w1, w2] a graphic control moves within 0
    // to 1 and a windowed one within 2 to 3.
    const bool windowed = dynamic_cast<TWinControl *>(control) != nullptr;
    qsizetype first = 0;
    qsizetype last = m_controls.size() - 1;
    for (qsizetype i = 0; i < m_controls.size(); ++i) {
        const bool isWindowed = dynamic_cast<TWinControl *>(m_controls.at(i)) != nullptr;
        if (isWindowed && !windowed) {
            last = i - 1;
            break;
        }
        if (!isWindowed && windowed)
            first = i + 1;
    }
    const qsizetype from = m_controls.indexOf(control);
    const qsizetype to = toFront ? last : first;
    if (from < 0 || from == to)
        return;
    m_controls.move(from, to);
    control->Invalidate();
}

bool TWinControl::isLaidOut() const
{
    return !(ComponentState() & (csLoading | csDestroying)) && !m_aligning;
}

void TWinControl::alignControls(TControl *moved)
{
    if (!isLaidOut())
        return;
    // Any call back into alignControls from a SetBounds below now returns at once; the catch
    // clears the flag too, or no later layout would run.
    m_aligning = true;
    try {
        int top = 0;
        int bottom = ClientHeight();
        for (TAlign align : {alTop, alBottom}) {
            // The moved control first, then each other one before the first
            // it precedes: from the top down for alTop, from the bottom up
            // for alBottom.
            const auto before = [align](const TControl *a, const TControl *b) {
                return align == alTop ? a->Top() < b->Top()
                                      : a->Top() + a->Height() > b->Top() + b->Height();
            };
            QList<TControl *> order;
            if (moved && moved->Align() == align && moved->Parent() == this)
                order.append(moved);
            for (TControl *c : m_controls) {
                if (c == moved || c->Align() != align)
                    continue;
                qsizetype at = 0;
                // The comparison is strict, so children with equal edges keep their list order,
                // behind the moved one.
                while (at < order.size() && !before(c, order.at(at)))
                    ++at;
                order.insert(at, c);
            }
            for (TControl *c : order) {
                const int height = c->Height();
                if (align == alTop) {
                    c->SetBounds(0, top, ClientWidth(), height);
                    top += height;
                } else {
                    // With a client height of 100, bottom controls 20 and 30 high land at 80 and
                    // 50.
                    bottom -= height;
                    c->SetBounds(0, bottom, ClientWidth(), height);
                }
            }
        }
    } catch (...) {
        m_aligning = false;
        throw;
    }
    m_aligning = false;
}
