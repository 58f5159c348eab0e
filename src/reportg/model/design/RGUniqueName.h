#pragma once
// Default names of report objects created in the designer.
class TComponent;

// Names Component with its class's prefix (IRGUniqueNamePrefix: I0, C0,
// G0, each counted from 0) or "_O" and a number counted from the report's
// counter (the counter then moves past the number given); the first number
// no sibling bears. A component without owner takes the first number.
void rgSetUniqueName(TComponent *Component);
