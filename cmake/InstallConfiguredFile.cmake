# Run at install time by ondrila_install_configured: fills in the template's @VARIABLES@ and
# installs it. The two programs' paths come ready for the file they go in:
# ONDRILA_INSTALLED_PROGRAM_EXEC, the program as a desktop entry's Exec names it, and
# ONDRILA_INSTALLED_DEVSERVER_EXEC, the server as a systemd unit's ExecStart names it; quoted and
# escaped, so that a prefix with spaces or the characters either format reserves names the right
# file.
# ONDRILA_DEVSERVER_PORT and ONDRILA_URL_SCHEME are the build's.

set(program "${ondrila_bindir}/ondrila")
set(devserver "${ondrila_bindir}/ondrila-devserver")
if(ondrila_bindir MATCHES "[\n\r]")
  message(FATAL_ERROR "A desktop entry and a systemd unit cannot name a path with a line break: ${ondrila_bindir}")
endif()

# Desktop entry: a path with a reserved character goes in double quotes, inside which ", `, $ and \
# take a backslash (a plain one stays bare, as xdg-mime reads it); then the value's own escapes,
# \ doubled, and % doubled for the field codes.
set(quoted "${program}")
if(program MATCHES "[ \t\"'\\><~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${program}")
  set(quoted "\"${quoted}\"")
endif()
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" ONDRILA_INSTALLED_PROGRAM_EXEC "${quoted}")

# systemd: inside double quotes " and \ take a backslash; % starts a specifier and $ a variable.
string(REGEX REPLACE "([\"\\\\])" "\\\\\\1" quoted "${devserver}")
string(REPLACE "%" "%%" quoted "${quoted}")
string(REPLACE "$" "$$" quoted "${quoted}")
set(ONDRILA_INSTALLED_DEVSERVER_EXEC "\"${quoted}\"")

configure_file("${ondrila_template}" "${ondrila_staged}" @ONLY)
file(INSTALL DESTINATION "${ondrila_destination}" TYPE FILE FILES "${ondrila_staged}")
