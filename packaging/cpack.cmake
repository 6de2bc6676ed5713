# Two Debian packages from one build: frostdig (component game) and frostdig-server (component
# server). Library dependencies come from dpkg-shlibdeps; the libraries the game opens only when
# it needs them, and the font it links to, are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME frostdig)
set(CPACK_PACKAGE_VENDOR Marrowfen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${FROSTDIG_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEB_COMPONENT_INSTALL ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FROSTDIG_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FROSTDIG_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME frostdig)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-noto-cjk, libsdl2-mixer-2.0-0, libcurl4")
set(CPACK_DEBIAN_GAME_DESCRIPTION "management game on a snowed-in army base
Soldiers shovel snow for coins while days and nights alternate, intruders
come in waves and a tower fights them. A six-tab menu spends coins,
chocolate pies and reinforcement stones; a story runs over twelve days,
mini-games pay chocolate pies and the title screen pays a daily bonus and
redeems coupons. The campaign ends when a 400 km route is clear.

Texts are in English, Korean and Japanese.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME frostdig-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_DESCRIPTION "coupon server and cross-promotion network of Frostdig
frostdig-server answers the coupon requests of the Frostdig title screen and
the cross-promotion requests of the game from an SQLite file or a PostgreSQL
database. It runs
as a sandboxed systemd service with a dynamic user, listening on loopback
unless its settings say otherwise.

The package also holds frostdig-server-loadtest, a bounded load run.")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_LIST_DIR}/server-scripts/conffiles
    ${CMAKE_CURRENT_LIST_DIR}/server-scripts/postinst
    ${CMAKE_CURRENT_LIST_DIR}/server-scripts/prerm
    ${CMAKE_CURRENT_LIST_DIR}/server-scripts/postrm)

include(CPack)
