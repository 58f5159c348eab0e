#pragma once
// The recursive layout of one structure, as the page cycle sees it: the
// layout engine hands it a structure, where on the page it starts and the
// height it may fill, and learns how many items it produced, the height it
// used and whether every control of the structure is done. The recursive
// layout implements it and registers a factory; tests script it.
#include <functional>
#include <memory>

class TRGPrint;
class TRGStructure;

struct TRGStructureLayout
{
    // Items produced on the page (fields, lines, shapes drawn).
    int Items = 0;
    // Design pixels used from the start Y.
    int HeightUsed = 0;
    // Height of a fixed structure left empty by false conditions.
    int HiddenHeight = 0;
    // Every control of the structure is done.
    bool Done = true;
    // Structure-relative Y at which a frame was cut by the bottom of the
    // area (0: none); the body then continues on the next page.
    int CutAt = 0;
};

class IRGLayoutControls
{
public:
    virtual ~IRGLayoutControls() = default;
    // Lays out the controls of structure from its ResumeOffset at page Y
    // (design pixels from the top of the printable area) within available.
    virtual TRGStructureLayout LayoutStructure(TRGPrint &print, TRGStructure &structure, int y, int available) = 0;
};

using TRGLayoutControlsFactory = std::function<std::unique_ptr<IRGLayoutControls>()>;

// The recursive layout registers its factory; an empty one removes it.
void rgSetLayoutControlsFactory(TRGLayoutControlsFactory factory);
// A new layout from the registered factory; null when none is registered.
std::unique_ptr<IRGLayoutControls> rgCreateLayoutControls();
