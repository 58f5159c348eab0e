#pragma once
// A frame that follows a preview through a link of its own (the tool bar
// and the explorer).
#include <QFrame>

#include <memory>

class TRGPreviewLink;
class TRGPreviewScrollBox;

class TRGFramePreview : public QFrame
{
    Q_OBJECT

public:
    explicit TRGFramePreview(QWidget *parent = nullptr);
    ~TRGFramePreview() override;

    TRGPreviewScrollBox *Preview() const;
    // Moves the link to preview (null detaches), then PreviewChanged.
    void SetPreview(TRGPreviewScrollBox *preview);

protected:
    // Runs after the preview changed.
    virtual void PreviewChanged() {}
    // Derived frames make their link in their constructor through this.
    void setLink(std::unique_ptr<TRGPreviewLink> link);

private:
    std::unique_ptr<TRGPreviewLink> m_link;
};
