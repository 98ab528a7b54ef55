# Packages of the installed tree: cpack --config build/release/CPackConfig.cmake
# (or ./velmo package) makes a .deb and a .tar.gz in build/release/packages.
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME velmo)
set(CPACK_PACKAGE_VERSION ${VELMO_VERSION_NAME})
set(CPACK_PACKAGE_VENDOR "The Velmo developers")
set(CPACK_PACKAGE_CONTACT "The Velmo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D endless runner: steer a rolling ball down an endless bending track")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries it links come from dpkg-shlibdeps; what it loads at run
# time is declared by hand: the JVM that --host java opens, the fonts its links
# point at, the GL drivers.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "default-jre-headless, fonts-dejavu-core, libgl1-mesa-dri")

include(CPack)
