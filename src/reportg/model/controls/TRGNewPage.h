#pragma once
// A page-break marker: a dash-dot line across its parent; the page that
// starts there may take a title of its own.
#include "reportg/model/core/TRGGraphicControl.h"

class TRGNewPage : public TRGGraphicControl
{
    DECLARE_CLASS(TRGNewPage, TRGGraphicControl)
public:
    // NewPageTitle, written when not empty.
    static void PublishProperties(TPropertyPublisher<TRGNewPage> &p);

    // Height 1, width the owner's width - 8; a dash-dot pen, a clear brush.
    explicit TRGNewPage(TComponent *owner);

    const QString &NewPageTitle() const { return m_newPageTitle; }
    void SetNewPageTitle(const QString &value) { m_newPageTitle = value; }

    // Unless loading: left 0, height 1, the parent's width less 8 on a
    // form, less 2 in a report control.
    void SetBounds(int left, int top, int width, int height) override;
    bool FollowsParentWidth() const override { return true; }

    // A line from (0, 0) to (Width, 0) with the canvas's pen.
    void Draw(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width, int height,
              long double zoom) override;

    void Assign(const TPersistent *source) override;
    void AssignPublishedProperties(const TRGGraphicControl *source) override;
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override;

private:
    QString m_newPageTitle;
};
