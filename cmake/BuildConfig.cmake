# The build configuration the program reads at run time from the resource :/Info.ini.
# Every value is a cache variable; the defaults point at ondrila-devserver on loopback.
set(ONDRILA_DEVSERVER_PORT 8787 CACHE STRING "Port of ondrila-devserver that the default addresses use")
set(_devserver "http://127.0.0.1:${ONDRILA_DEVSERVER_PORT}")

# An address left empty is ondrila-devserver's on the port above, so a new port takes effect in a
# build configured before.
set(ONDRILA_API_BASE_URL "" CACHE STRING "OndrilaAPIBaseURL: the account server")
set(ONDRILA_WEB_URL "" CACHE STRING "OndrilaWebURL: the product website (sign-in, checkout, billing)")
set(ONDRILA_SUPABASE_URL "" CACHE STRING "OndrilaSupabaseURL: the authentication server")
foreach(address ONDRILA_API_BASE_URL ONDRILA_WEB_URL ONDRILA_SUPABASE_URL)
  if("${${address}}" STREQUAL "")
    set(${address} "${_devserver}")
  endif()
endforeach()

set(ONDRILA_SUPABASE_PUBLISHABLE_KEY "ondrila-dev-publishable-key" CACHE STRING "OndrilaSupabasePublishableKey")
set(ONDRILA_URL_SCHEME "ondrila" CACHE STRING "OndrilaURLScheme: the program's URL scheme")
set(ONDRILA_APP_GROUP "group.com.ondrila.app" CACHE STRING "OndrilaAppGroup")
set(ONDRILA_KEYCHAIN_GROUP "" CACHE STRING "OndrilaKeychainGroup")
set(ONDRILA_SU_FEED_URL "" CACHE STRING "SUFeedURL: update feed (none on Linux)")
set(ONDRILA_SU_PUBLIC_ED_KEY "" CACHE STRING "SUPublicEDKey: update signing key (none on Linux)")

set(ONDRILA_BUILD_CONFIG_DIR "${CMAKE_BINARY_DIR}/buildconfig")
configure_file("${CMAKE_CURRENT_LIST_DIR}/Info.ini.in" "${ONDRILA_BUILD_CONFIG_DIR}/Info.ini" @ONLY)
