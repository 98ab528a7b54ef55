/*
 * Returns the version and source hash, both fixed at compile time.
 */
#include "platform/replay/BuildIdentity.h"

#include "velmo_build_identity.h"

namespace velmo::platform::replay {

BuildIdentity ThisBuild() { return {VELMO_BUILD_VERSION, VELMO_SOURCE_HASH}; }

}  // namespace velmo::platform::replay
