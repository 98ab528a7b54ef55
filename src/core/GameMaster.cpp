/*
 * Has the master object kept across scene loads during its set-up.
 */
#include "core/GameMaster.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace velmo {

void GameMaster::OnSetUp() { object().scene().KeepAcrossLoads(object()); }

}  // namespace velmo
