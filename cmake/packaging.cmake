# Installation and the Debian package. Included at the end of the top CMakeLists.txt, so
# that every tool target already exists.
#
#   cmake --install build --prefix /usr/local        # or: sudo cmake --install build
#   scripts/package                                  # builds build-package/velmora_*.deb
#
# bin/                  velmora, velmora-draft, velmora-check (when built)
# share/man/man1/       their man pages
# share/velmora/        templates/ (with the samples and their licenses), convert-folder
# share/doc/velmora/    README.md, templates.md (the guide) and examples/ (its interchanges)
include(GNUInstallDirs)

install(TARGETS velmora velmora-draft RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET velmora-check)
  install(TARGETS velmora-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

foreach(page velmora velmora-draft velmora-check)
  if(EXISTS ${CMAKE_SOURCE_DIR}/man/${page}.1)
    install(FILES ${CMAKE_SOURCE_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/templates DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora
        PATTERN ".git*" EXCLUDE)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/convert-folder
        DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/templates.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/examples DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The version is the one velmora's banner shows.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/run/run.h VELMORA_BANNER REGEX "kBannerLine = ")
string(REGEX MATCH "Version ([0-9.]+)" VELMORA_BANNER "${VELMORA_BANNER}")
set(CPACK_PACKAGE_VERSION ${CMAKE_MATCH_1})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR velmora)
set(CPACK_PACKAGE_CONTACT "velmora maintainers <velmora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert EDI interchanges (X12, EDIFACT) to XML by a template")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "velmora turns ASC X12, UN/EDIFACT and similar segment files into indented XML,\n\
driven by a template in a line or a markup syntax. It streams any input through a\n\
fixed window in one pass. The package holds velmora, velmora-draft (a starter\n\
template from a sample file), ready templates for common X12 and EDIFACT documents,\n\
the guide to writing templates, and convert-folder for batch conversion with GNU\n\
parallel.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "parallel, rsync, libxml2-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)
