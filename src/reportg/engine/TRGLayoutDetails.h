#pragma once
// The detail being laid out: the controls of its line, the wording label
// the layout made for it and how far its lines are. The controls are
// watched: one freed elsewhere while the detail runs becomes null, so that
// the layout reports it instead of touching it.
#include "platform/component/Component.h"

#include <vector>

class TRGField;
class TRGFieldDetail;

class TRGLayoutDetail : public TComponent
{
    DECLARE_CLASS(TRGLayoutDetail, TComponent)
public:
    explicit TRGLayoutDetail(TComponent *owner = nullptr);
    // Frees the wording label when it is still there.
    ~TRGLayoutDetail() override;

    // Adds control to the line, watched.
    void Watch(TRGField *control);
    // True when control is one of the line.
    bool Has(const TRGField *control) const;
    // A detail is set up.
    bool IsActive() const { return !Controls.empty(); }
    // Frees the wording label and forgets the line.
    void Clear();

    // Made by the layout, owned like the detail field; null when freed.
    TRGField *Label = nullptr;
    TRGFieldDetail *Field = nullptr;
    // The controls of the line in walk order, the wording label first.
    std::vector<TRGField *> Controls;
    // A control of the line was freed while the detail ran.
    bool Gone = false;
    // A field on the line left of the detail field labels it.
    bool LabelOnLine = false;
    // The total is printed above the lines: due after the first pass,
    // then being printed.
    bool TotalOnTopDue = false;
    bool TotalOnTopPass = false;
    // Lines given out so far (in an export, the previous one is closed
    // before the next).
    int LinesOutput = 0;

protected:
    void Notification(TComponent *component, TOperation operation) override;
};
