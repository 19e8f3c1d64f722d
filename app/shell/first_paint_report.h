#pragma once

class QWidget;

namespace ondrila {

class AppEnvironment;

// For the start-up benchmark: the first time the window is asked to open, prints
// "window <ms>" to standard output once its first frame has been painted, counted from that
// request.
void reportFirstPaint(QWidget& window, AppEnvironment& environment);

} // namespace ondrila
