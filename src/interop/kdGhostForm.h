#pragma once
// The invisible form that gives the native application a shown window of
// its own inside the host's application window: borderless, 0 by 0 at
// (-1000, -1000). When it is activated it hands the focus on to the top
// hosted form.
#include "platform/ui/TForm.h"

#include <functional>

class TGhostForm : public TForm
{
    Q_OBJECT
public:
    // topForm: the top hosted form when the ghost is activated, null when
    // none.
    explicit TGhostForm(std::function<TForm *()> topForm);

    void Activate() override;

private:
    std::function<TForm *()> m_topForm;
};
