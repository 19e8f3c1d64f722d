#include "app/input/settings_panes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ondrila {
namespace {

TEST(SettingsPanesTest, StartsTheFirstInstalledSettingsProgramWithFixedArguments)
{
    using Pane = SettingsPanes::Pane;
    struct Row {
        const char* name;
        Pane pane;
        QStringList installed;
        QStringList failing;
        bool opened;
        QStringList started;
    };
    const std::vector<Row> rows {
        {"GNOME sound", Pane::microphone, {u"gnome-control-center"_s, u"pavucontrol"_s}, {}, true,
         {u"/bin/gnome-control-center sound"_s}},
        {"KDE", Pane::microphone, {u"systemsettings"_s}, {}, true, {u"/bin/systemsettings kcm_pulseaudio"_s}},
        {"mixer only", Pane::microphone, {u"pavucontrol"_s}, {}, true, {u"/bin/pavucontrol --tab=4"_s}},
        {"one that fails to start", Pane::microphone, {u"gnome-control-center"_s, u"pavucontrol"_s},
         {u"/bin/gnome-control-center"_s}, true,
         {u"/bin/gnome-control-center sound"_s, u"/bin/pavucontrol --tab=4"_s}},
        {"GNOME accessibility", Pane::accessibility, {u"gnome-control-center"_s}, {}, true,
         {u"/bin/gnome-control-center universal-access"_s}},
        {"nothing installed", Pane::accessibility, {u"pavucontrol"_s}, {}, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList started;
        const SettingsPanes panes({[&row](const QString& name) { return row.installed.contains(name) ? u"/bin/"_s + name : QString(); },
                                   [&](const QString& program, const QStringList& arguments) {
                                       started.push_back(program + u' ' + arguments.join(u' '));
                                       return !row.failing.contains(program);
                                   }});
        EXPECT_EQ(panes.open(row.pane), row.opened);
        EXPECT_EQ(started, row.started);
    }
}

} // namespace
} // namespace ondrila
