# SPDX-License-Identifier: GPL-3.0-or-later
# Installing: the two programs, their manual pages, the menu entry and its
# icon, the documentation and a systemd user timer for the elements, under
# CMAKE_INSTALL_PREFIX (/usr/local unless told otherwise; `cmake --install
# build --prefix DIR` and DESTDIR are honoured). The Debian packages
# (debian/, built by scripts/package.sh) take the same files under /usr.
include(GNUInstallDirs)

set(KY_PACKAGE_MAINTAINER "Ky_PZ developers <ky-pz@example.org>" CACHE STRING
    "Maintainer named in the upstream changelog")
find_program(KY_GZIP gzip REQUIRED)
find_program(KY_RSVG_CONVERT rsvg-convert REQUIRED)

set(KY_DIST ${CMAKE_SOURCE_DIR}/dist)
set(KY_DIST_OUT ${CMAKE_BINARY_DIR}/dist)
set(KY_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/ky-pz)
set(KY_ICON_SIZES 16 22 24 32 48 64 128 256)
file(MAKE_DIRECTORY ${KY_DIST_OUT})

# The manual pages and the changelog carry the project's version; Debian
# wants them compressed (-n: no name or time stamp, so a rebuild is the same).
set(KY_DIST_FILES)
foreach(source man/ky_pz.1 man/ky_pz-predict.1 changelog)
  get_filename_component(name ${source} NAME)
  configure_file(${KY_DIST}/${source}.in ${KY_DIST_OUT}/${name} @ONLY)
  add_custom_command(OUTPUT ${KY_DIST_OUT}/${name}.gz
                     COMMAND ${KY_GZIP} -9nkf ${KY_DIST_OUT}/${name}
                     DEPENDS ${KY_DIST_OUT}/${name}
                     COMMENT "Compressing ${name}")
  list(APPEND KY_DIST_FILES ${KY_DIST_OUT}/${name}.gz)
endforeach()

# The icon is drawn once, as SVG; the PNG sizes are rendered from it.
foreach(size ${KY_ICON_SIZES})
  set(png ${KY_DIST_OUT}/icons/${size}x${size}/ky_pz.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${KY_DIST_OUT}/icons/${size}x${size}
                     COMMAND ${KY_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${KY_DIST}/ky_pz.svg
                     DEPENDS ${KY_DIST}/ky_pz.svg
                     COMMENT "Rendering the ${size}x${size} icon")
  list(APPEND KY_DIST_FILES ${png})
endforeach()

# The help pages as text, printed from the program's own page texts.
add_executable(ky_help_pages_print src/screens/help_pages_print.cpp src/screens/help_text.cpp)
target_include_directories(ky_help_pages_print PRIVATE ${CMAKE_SOURCE_DIR}/src)
ky_warnings(ky_help_pages_print)
add_custom_command(OUTPUT ${KY_DIST_OUT}/help-pages.txt
                   COMMAND ky_help_pages_print ${KY_DIST_OUT}/help-pages.txt
                   DEPENDS ky_help_pages_print
                   COMMENT "Printing the help pages")
list(APPEND KY_DIST_FILES ${KY_DIST_OUT}/help-pages.txt)
add_custom_target(ky_dist ALL DEPENDS ${KY_DIST_FILES})

install(TARGETS ky_pz ky_pz-predict RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KY_DIST_OUT}/ky_pz.1.gz ${KY_DIST_OUT}/ky_pz-predict.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KY_DIST}/ky_pz.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${KY_DIST}/ky_pz.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
foreach(size ${KY_ICON_SIZES})
  install(FILES ${KY_DIST_OUT}/icons/${size}x${size}/ky_pz.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${KY_DIST_OUT}/help-pages.txt ${KY_DIST}/copyright
              ${KY_DIST_OUT}/changelog.gz
        DESTINATION ${KY_DOC_DIR})

# Bash completion, where bash-completion looks for it: its pkg-config
# completionsdir, taken relative to bash-completion's own prefix so that it
# lands under this installation's prefix (and `cmake --install --prefix`
# moves it too); share/bash-completion/completions without bash-completion.
find_package(PkgConfig QUIET)
set(KY_COMPLETIONS_DIR ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)
if(PKG_CONFIG_FOUND)
  execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --variable=prefix bash-completion
                  OUTPUT_VARIABLE completion_prefix OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --variable=completionsdir bash-completion
                  OUTPUT_VARIABLE completion_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(completion_prefix AND completion_dir)
    string(LENGTH "${completion_prefix}/" length)
    string(SUBSTRING "${completion_dir}" 0 ${length} head)
    if(head STREQUAL "${completion_prefix}/")
      string(SUBSTRING "${completion_dir}" ${length} -1 KY_COMPLETIONS_DIR)
    endif()
  endif()
endif()
install(FILES ${KY_DIST}/bash-completion/ky_pz-predict DESTINATION ${KY_COMPLETIONS_DIR})

# The user timer and its service, not enabled by the installation. The
# service names the program by its path under the prefix of this
# installation, so it is written when installing, after --prefix is known.
install(FILES ${KY_DIST}/systemd/ky-pz-elements.timer DESTINATION lib/systemd/user)
install(CODE "
  file(READ \"${KY_DIST}/systemd/ky-pz-elements.service.in\" unit)
  string(REPLACE \"@KY_BINDIR@\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\" unit \"\${unit}\")
  # One file per prefix and destination, so installations at once do not meet.
  string(MD5 key \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(written \"${KY_DIST_OUT}/units/\${key}/ky-pz-elements.service\")
  file(WRITE \"\${written}\" \"\${unit}\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/lib/systemd/user\" TYPE FILE FILES \"\${written}\")
")
