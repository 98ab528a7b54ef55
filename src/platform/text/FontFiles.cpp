/*
 * Turns the two fixed font names into path strings through InstalledFile, asking again on every
 * call.
 */
#include "platform/app/InstalledFiles.h"
#include "platform/text/FontAtlas.h"

namespace velmo::platform {

std::string FontFiles::Regular() { return InstalledFile("fonts/regular.ttf").string(); }
std::string FontFiles::Bold() { return InstalledFile("fonts/bold.ttf").string(); }

}  // namespace velmo::platform
