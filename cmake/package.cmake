# The Debian package: `cpack -G DEB` in a build folder writes
# quillbox_VERSION_ARCH.deb with what `cmake --install` puts under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillbox)
set(CPACK_PACKAGE_VENDOR "Quillbox developers")
set(CPACK_PACKAGE_CONTACT "Quillbox developers <quillbox@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "HTML reference pages for PureBasic sources")
set(CPACK_PACKAGE_DESCRIPTION [[
Quillbox collects PureBasic source files into a project and writes one
HTML reference page from the documentation tags in their comments.
The desktop program, quillbox, edits and exports projects;
quillbox-export writes the same page from the command line.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Used at run time but not linked: the toolkit draws its icons with the
# "FontAwesome" face.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-font-awesome)
# GTK reads the SVG window icon through gdk-pixbuf's SVG loader.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS librsvg2-common)
set(CPACK_STRIP_FILES ON)
include(CPack)
