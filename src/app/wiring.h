#pragma once
// The one place that knows which window each item of the main window opens.

namespace yoga {
// Hands every navigation item, menu twin, toolbar twin and front-desk button
// its right and its opener or handler. Called once the windows exist.
void wireWindows();
}  // namespace yoga
