# Where things go when installed (cmake --install build/<preset> --prefix P):
#   P/bin/velmo                       the game
#   P/share/velmo/java/*.jar          the Java host activity and the bridge classes
#   P/share/velmo/fonts/*.ttf         links to the system's DejaVu Sans
#   P/share/applications, P/share/icons/hicolor/scalable/apps, P/share/metainfo
#                                     the desktop entry, the icon, the AppStream metadata
#   P/share/doc/velmo                 licence, changelog, readme
# The binary finds share/velmo from where it runs (platform/app/InstalledFiles.h),
# so the build tree keeps the same folder at its top: build/<preset>/share/velmo.
include(GNUInstallDirs)

set(VELMO_APP_ID org.velmo.velmo)
set(VELMO_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/velmo)
set(VELMO_BUILD_DATA_DIR ${PROJECT_BINARY_DIR}/${VELMO_INSTALL_DATA_DIR})

# The font links, made at configure time in the build tree and installed as links.
set(velmo_font_dir /usr/share/fonts/truetype/dejavu)
file(MAKE_DIRECTORY ${VELMO_BUILD_DATA_DIR}/fonts)
foreach(pair IN ITEMS "regular.ttf=DejaVuSans.ttf" "bold.ttf=DejaVuSans-Bold.ttf")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 link)
  list(GET pair 1 face)
  file(CREATE_LINK ${velmo_font_dir}/${face} ${VELMO_BUILD_DATA_DIR}/fonts/${link} SYMBOLIC)
  install(FILES ${VELMO_BUILD_DATA_DIR}/fonts/${link} DESTINATION ${VELMO_INSTALL_DATA_DIR}/fonts)
endforeach()

set(velmo_dist ${PROJECT_SOURCE_DIR}/dist/linux)
configure_file(${velmo_dist}/${VELMO_APP_ID}.metainfo.xml.in ${PROJECT_BINARY_DIR}/dist/${VELMO_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${velmo_dist}/${VELMO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${velmo_dist}/${VELMO_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_BINARY_DIR}/dist/${VELMO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES LICENSE CHANGELOG.md README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
