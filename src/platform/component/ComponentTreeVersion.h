#pragma once
// A number that changes whenever a component joins or leaves an owner,
// moves among its owner's components or is renamed, or noteChanged is
// called: what a walk of owned components found still holds while it stays
// the same.
#include <cstdint>

namespace ComponentTree {

std::uint64_t version();
// For a change a walk would see that the owners do not (a control linked
// to another field, say).
void noteChanged();

} // namespace ComponentTree
