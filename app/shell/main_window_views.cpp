#include "app/shell/main_window_views.h"

namespace ondrila {

// Each view adds its factory here, e.g.
//     views.home = [](AppEnvironment& environment) { return new HomeView(environment); };
MainWindowViews mainWindowViews()
{
    MainWindowViews views;
    return views;
}

} // namespace ondrila
