#pragma once
// How much of a table style a builder or descriptor still takes: the
// Modified flags record the values the user set by hand.
enum TStyleUsed { stNone, stPartial, stCompleted };
