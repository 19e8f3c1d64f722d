#include "app/shell/main_window_views.h"

#include "app/account/sign_in_screen.h"
#include "app/pages/dictation_view.h"

namespace ondrila {

// Each view adds its factory here, e.g.
//     views.home = [](AppEnvironment& environment) { return new HomeView(environment); };
MainWindowViews mainWindowViews()
{
    MainWindowViews views;
    views.signIn = [](AppEnvironment& environment) { return new SignInScreen(environment, true); };
    views.dictation = [](AppEnvironment& environment) { return DictationView::make(environment); };
    return views;
}

} // namespace ondrila
