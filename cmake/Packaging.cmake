# A Debian package of what `cmake --install` puts in place: `cpack -G DEB` in a build folder
# writes orvalin_<version>_<arch>.deb there. Elsewhere plain `cpack` makes a tarball.

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CPACK_GENERATOR DEB)
else()
    set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_PACKAGE_NAME orvalin)
set(CPACK_PACKAGE_VENDOR "Orvalin developers")
set(CPACK_PACKAGE_CONTACT "${ORVALIN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching simulator for the optics of the eye")
# One paragraph under the summary, in lines of at most 72 characters: the control file indents
# each by a space, and lintian wants them within 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Orvalin shows students and teachers of optometry how an eye with a"
    "refractive error brings two pencils of parallel light to a focus in"
    "front of or behind the retina, with the interval of Sturm and the blur"
    "figure on the retina. A corrective spectacle lens put in front of the"
    "eye leaves a residual refraction, which the window states. The window"
    "texts are in Japanese, and the window can be printed through CUPS.")
set(CPACK_STRIP_FILES ON)
# A plain strip leaves the compilers' version strings (.comment) in the program; a stripped
# install takes them out too, as dh_strip does for Debian's own packages.
string(CONFIGURE [[
    if(CMAKE_INSTALL_DO_STRIP)
        set(program "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@/orvalin")
        execute_process(COMMAND "@CMAKE_STRIP@" --remove-section=.comment --remove-section=.note
            "${program}" COMMAND_ERROR_IS_FATAL ANY)
    endif()]] strip_notes @ONLY)
install(CODE "${strip_notes}")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the program links come from dpkg-shlibdeps; what Qt and the window load at run
# time without linking it is named here: the platform plugins, the Japanese fonts, Qt's own
# Japanese translations (its dialogs in the window's language) and, where PRINT goes through
# CUPS, the CUPS client library, loaded at the first print job. Qt Print
# Support is linked, and brings its own CUPS backend.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-qpa-plugins, qt6-translations-l10n")
if(ORVALIN_PRINT STREQUAL "cups")
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libcups2")
endif()

include(CPack)
