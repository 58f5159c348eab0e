#pragma once
// The report's generation-time data interface: the report pulls its data
// through it, and the application answers through its events. Declared here
// with its published events; every question answers "nothing found" until
// the events and the event log are wired.
#include "platform/component/Component.h"

#include <functional>

class TRGGraphicStyle;
class TRGGraphicStyleList;
class IRGPrint;

class TRGInterfaceGenerating : public TComponent
{
    DECLARE_CLASS(TRGInterfaceGenerating, TComponent)
public:
    // The 22 events, in stream order; handlers are set in code.
    static void PublishProperties(TPropertyPublisher<TRGInterfaceGenerating> &p);

    using TComponent::TComponent;

    // The application's field-help handler, which the preview's field-help
    // request is connected to.
    std::function<void()> OnNotifyFieldHelp;

    // Does array occurrence n exist.
    virtual bool NeedArray(IRGPrint *print, quint32 occurrenceNumber);
    // Page background image 1 or 2; false when not supplied.
    virtual bool NeedBackGround(int imageNumber, QString &fileName);
    // Fills style with the graphic style of that identifier; false when none
    // has it.
    virtual bool NeedGraphicStyle(TRGGraphicStyleList *styles, const QString &styleId, TRGGraphicStyle *style);
};
