/*
 * Keeps a frame's connection to a preview in an owned link that derived frames can replace.
 */
#include "TRGFramePreview.h"

#include "TRGPreviewLink.h"

TRGFramePreview::TRGFramePreview(QWidget *parent) : QFrame(parent), m_link(std::make_unique<TRGPreviewLink>())
{
    setMinimumSize(1, 1);
}

// Defined here because unique_ptr needs the complete TRGPreviewLink to delete it.
TRGFramePreview::~TRGFramePreview() = default;

TRGPreviewScrollBox *TRGFramePreview::Preview() const
{
    return m_link->Preview();
}

void TRGFramePreview::SetPreview(TRGPreviewScrollBox *preview)
{
    m_link->SetPreview(preview);
    PreviewChanged();
}

// The new link takes over the current preview and must not be null. PreviewChanged is not called.
void TRGFramePreview::setLink(std::unique_ptr<TRGPreviewLink> link)
{
    TRGPreviewScrollBox *preview = m_link->Preview();
    m_link = std::move(link);
    m_link->SetPreview(preview);
}
