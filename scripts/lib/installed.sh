# Shared by scripts/install and scripts/uninstall: where Ondrila is installed, what lies there, and
# whose it is. Source after common.sh.

# In the user's home by default: no root-owned files, nothing a package manager owns, and the unit
# where the user's systemd looks ($XDG_DATA_HOME/systemd/user).
prefix=${ONDRILA_PREFIX:-$HOME/.local}
config_home=${XDG_CONFIG_HOME:-$HOME/.config}
unit=ondrila-devserver.service
# What the install puts under the prefix.
installed_files=(
  bin/ondrila
  bin/ondrila-devserver
  share/applications/com.ondrila.app.desktop
  share/icons/hicolor/scalable/apps/ondrila.svg
  "share/systemd/user/$unit"
)

# The path, or its nearest parent that exists.
existing_part() {
  local path=$1
  until [[ -e "$path" ]]; do path=$(dirname "$path"); done
  echo "$path"
}

# require_own_folders <script> <folder…>: stops unless the user running the script is the one it is
# for: not root through sudo, and the owner of each folder it writes into (or of its nearest
# parent), so that root's su -c never writes into a user's clone or home.
require_own_folders() {
  local script=$1 folder existing
  shift
  if ((EUID == 0)) && [[ -n "${SUDO_USER:-}" ]]; then
    echo "$script: run it as the user who will use Ondrila, without sudo (for missing packages it says what root must run)" >&2
    exit 1
  fi
  for folder in "$@"; do
    existing=$(existing_part "$folder")
    if [[ "$(stat -L -c %u "$existing")" != "$EUID" ]]; then
      echo "$script: $existing belongs to $(stat -L -c %U "$existing"), not to $(id -un): run it as that user" >&2
      exit 1
    fi
  done
}

# Whether the list of paths, one a line, holds the path (both as the file system resolves them).
lists_path() {
  local list=$1 wanted line
  wanted=$(realpath -m "$2")
  while IFS= read -r line; do
    [[ -n "$line" && "$(realpath -m "$line")" == "$wanted" ]] && return 0
  done <<<"$list"
  return 1
}

# Stops unless the desktop finds the prefix's entry and the user's systemd its unit: the desktop
# reads entries below $XDG_DATA_HOME and $XDG_DATA_DIRS, systemd its unit folders.
require_prefix_found() {
  local script=$1 data_dirs
  data_dirs=$(tr ':' '\n' <<<"${XDG_DATA_HOME:-$HOME/.local/share}:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}")
  if ! lists_path "$data_dirs" "$prefix/share"; then
    echo "$script: the desktop does not look for programs in $prefix/share (XDG_DATA_HOME or XDG_DATA_DIRS): install under ~/.local, the default, or a prefix whose share/ folder is one of those" >&2
    exit 1
  fi
  if ! lists_path "$(systemd-analyze --user unit-paths)" "$prefix/share/systemd/user"; then
    echo "$script: your systemd does not look for units in $prefix/share/systemd/user: install under ~/.local, the default" >&2
    exit 1
  fi
}

user_manager_runs() {
  systemctl --user show-environment >/dev/null 2>&1
}

# systemctl for the user's units: through their systemd when it runs, else on the unit files
# alone, which their systemd reads as it starts (where no user manager runs).
user_systemctl() {
  if user_manager_runs; then
    systemctl --user "$@"
  else
    SYSTEMD_OFFLINE=1 systemctl --user "$@"
  fi
}

# The desktop's cache of which entry handles which link scheme.
update_desktop_database() {
  if [[ -d "$prefix/share/applications" ]]; then
    update-desktop-database -q "$prefix/share/applications"
  fi
}
