#include "core/ProcessState.h"

namespace velmo {

ProcessState ProcessState::current;

}  // namespace velmo
