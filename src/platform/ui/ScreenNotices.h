#pragma once
// The screen's two notices: the active control changed, the active form
// changed. Both follow the application's focus changes; each has one
// handler at a time. Main thread only.
#include <functional>

namespace ScreenNotices {

using THandler = std::function<void()>;

// An empty handler removes it.
void setOnActiveControlChange(THandler handler);
void setOnActiveFormChange(THandler handler);
// The handlers in place (empty: none), for whoever replaces them and puts
// them back.
const THandler &onActiveControlChange();
const THandler &onActiveFormChange();
// Removes both.
void clear();

} // namespace ScreenNotices
