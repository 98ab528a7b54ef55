#include "setup/StandInOptions.h"

namespace velmo::host {
namespace {

Attribution StandInAttribution(platform::runner::Attribution a) {
  switch (a) {
    case platform::runner::Attribution::NonOrganic: return Attribution::NonOrganic;
    case platform::runner::Attribution::Error: return Attribution::Error;
    // Organic shares the final return with a value outside the enum.
    case platform::runner::Attribution::Organic: break;
  }
  return Attribution::Organic;
}

}  // namespace

DesktopHostOptions StandInOptions(const platform::runner::RunOptions& options) {
  DesktopHostOptions standIn;
  standIn.attribution = StandInAttribution(options.attribution);
  standIn.videoSeconds = options.videoSeconds;
  return standIn;
}

}  // namespace velmo::host
