# Shared JUCE settings for every target of the project.
#
# Debian's JUCE 7.0.5 package strips the bundled image/compression libraries and
# the FLAC/Ogg sources, so those are switched off here and the system libraries
# are linked instead.

find_package(PkgConfig REQUIRED)
pkg_check_modules(MORVENQUILLET_SYSTEM_IMAGE_LIBS REQUIRED IMPORTED_TARGET libpng libjpeg zlib)

add_library(morvenquillet_juce_settings INTERFACE)
target_compile_definitions(morvenquillet_juce_settings INTERFACE
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_INCLUDE_PNGLIB_CODE=0
    JUCE_INCLUDE_JPEGLIB_CODE=0
    JUCE_INCLUDE_ZLIB_CODE=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)
target_link_libraries(morvenquillet_juce_settings INTERFACE
    PkgConfig::MORVENQUILLET_SYSTEM_IMAGE_LIBS
    juce::juce_recommended_config_flags)

# Our own warnings, for our own sources only (JUCE's sources get JUCE's flags).
add_library(morvenquillet_warnings INTERFACE)
target_compile_options(morvenquillet_warnings INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wshadow -Wno-unused-parameter>)

# morvenquillet_add_juce_library(<target> MODULES <juce modules...> SOURCES <files...>)
#
# A static library that compiles the given JUCE modules once, privately, and
# hands its include paths and definitions on to whoever links it. Executables
# that link such a library (tests, benchmarks) need no JUCE sources of their own.
# The plug-in compiles its own copy of the modules it uses; the copies inside
# these archives are then never pulled in by the linker.
function(morvenquillet_add_juce_library target)
    cmake_parse_arguments(ARG "" "" "MODULES;SOURCES" ${ARGN})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_link_libraries(${target}
        PRIVATE ${ARG_MODULES} morvenquillet_warnings
        PUBLIC morvenquillet_juce_settings)
    target_include_directories(${target} INTERFACE
        $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} INTERFACE
        $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
    # JUCE's Linux modules need these at link time.
    if(UNIX AND NOT APPLE)
        find_package(Threads REQUIRED)
        target_link_libraries(${target} INTERFACE Threads::Threads ${CMAKE_DL_LIBS})
    endif()
endfunction()
