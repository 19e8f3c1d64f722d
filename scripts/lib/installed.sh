# Shared by scripts/install and scripts/uninstall: where Ondrila is installed and what lies there.
# Source after common.sh.

# In the user's home by default: no root-owned files, nothing a package manager owns, and the unit
# where the user's systemd looks ($XDG_DATA_HOME/systemd/user).
prefix=${ONDRILA_PREFIX:-$HOME/.local}
unit=ondrila-devserver.service
# What the install puts under the prefix.
installed_files=(
  bin/ondrila
  bin/ondrila-devserver
  share/applications/com.ondrila.app.desktop
  share/icons/hicolor/scalable/apps/ondrila.svg
  "share/systemd/user/$unit"
)

user_manager_runs() {
  systemctl --user show-environment >/dev/null 2>&1
}

# The desktop's cache of which entry handles which link scheme.
update_desktop_database() {
  if command -v update-desktop-database >/dev/null; then
    update-desktop-database -q "$prefix/share/applications" 2>/dev/null || true
  fi
}
