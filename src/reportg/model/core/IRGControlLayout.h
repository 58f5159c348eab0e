#pragma once
// How a kind of report control is laid out on the current page. The
// engine's walk meets the children of a structure one by one and hands each
// to its kind's answer (RGControlKindTable); the answer places the control,
// grows, cuts or defers it, and says whether the walk goes on.
class IRGPrint;
class TControl;

// The walk's answer after a child: go on with the next one or end the walk
// (the page ends inside the container).
enum class TRGWalk { Continue, Stop };

// One child met in the walk, with the layout state around it. The engine
// implements it; the model only hands it from the walk to the kind's answer.
class IRGLayoutWalk
{
public:
    virtual ~IRGLayoutWalk() = default;
    // The page generator of the run.
    virtual IRGPrint &Print() = 0;
    // The child being laid out.
    virtual TControl *Control() const = 0;
};

class IRGControlLayout
{
public:
    virtual ~IRGControlLayout() = default;
    // Lays out walk's child on the current page.
    virtual TRGWalk LayOut(IRGLayoutWalk &walk) = 0;
};
