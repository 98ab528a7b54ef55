/*
 * Splits the version text at its last dot.
 */
#include "support/ProjectVersion.h"

namespace velmo::test {

ProjectVersion DeclaredVersion() {
  const std::string declared = VELMO_PROJECT_VERSION;
  const size_t last = declared.rfind('.');
  // Without a dot, npos + 1 wraps to 0: both get the whole text.
  return {declared.substr(0, last), declared.substr(last + 1)};
}

}  // namespace velmo::test
