# The browser build's libraries: SDL2, SDL2_image, SDL2_ttf with FreeType,
# SDL2_mixer, yaml-cpp, SQLite, libunibreak and libpng with zlib, built for WebAssembly by
# tools/web/build-libs.sh into VESK_WEB_PREFIX. They carry the same target
# names as the desktop's packages, so every other folder builds unchanged.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
# That shim (compat/coroutine) is the experimental coroutines by design, and
# the compiler warns about them at every coroutine of the game.
add_compile_options(-Wno-deprecated-experimental-coroutine)
set(VESK_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the web")
if(NOT VESK_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DVESK_WEB_PREFIX=... (tools/web/build-libs.sh prints it)")
endif()
# Content is built by the desktop build (its tools run on this machine) and packed into the site.
set(VESK_NATIVE_CONTENT "" CACHE PATH "Content folder built by the desktop build")

# The libraries' own headers (yaml-cpp, SQLite, ...) sit in the prefix as a
# system's would in /usr/include; SDL's folder is only on the path of the
# targets that link SDL, as on the desktop.
include_directories(SYSTEM ${VESK_WEB_PREFIX}/include)

function(vesk_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${ARGN})
    list(APPEND libs ${VESK_WEB_PREFIX}/lib/lib${l}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_INCLUDE_DIRECTORIES "${VESK_WEB_PREFIX}/include;${VESK_WEB_PREFIX}/include/SDL2")
endfunction()

vesk_web_library(PkgConfig::SDL2 SDL2_ttf freetype SDL2_image SDL2_mixer SDL2 z)  # FreeType reads gzip through zlib
vesk_web_library(SQLite::SQLite3 sqlite3)
vesk_web_library(yaml-cpp yaml-cpp)
vesk_web_library(PkgConfig::UNIBREAK unibreak)
# PNG pictures decode through libpng straight to 32-bit pixels, as on the desktop.
vesk_web_library(PkgConfig::LIBPNG png16 z)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
