/*
 * Fills the pool with inactive copies at set-up and hands out the first one that is inactive in
 * the hierarchy, adding another when none is free.
 */
#include "track/HandlePollObject.h"

#include <stdexcept>

#include "core/Managers.h"
#include "platform/scene/Scene.h"

namespace velmo {

HandlePollObject* HandlePollObject::Instance() { return FindManager<HandlePollObject>(); }

void HandlePollObject::OnCreate() { EnterManager(*this); }

void HandlePollObject::OnSetUp() {
  // Room for twice the initial count; the test keeps a negative number from becoming a huge
  // size_t.
  listObj.reserve(static_cast<size_t>(numberSpawned > 0 ? numberSpawned * 2 : 0));
  for (int i = 0; i < numberSpawned; ++i) AddCopy().SetActive(false);
}

platform::Object& HandlePollObject::AddCopy() {
  platform::Object* fx = diamondFX.get();
  if (!fx) throw std::logic_error(Describe() + ": diamondFX is not set");
  platform::Object& copy = object().scene().Instantiate(*fx, &object());
  listObj.emplace_back(&copy);
  return copy;
}

platform::Object& HandlePollObject::GetAvailableObj(bool setActive) {
  for (const auto& ref : listObj) {
    platform::Object* copy = ref.get();
    if (copy && !copy->activeInHierarchy()) {
      // With setActive false the copy still counts as free, so the next call can return it again.
      copy->SetActive(setActive);
      return *copy;
    }
  }
  platform::Object& copy = AddCopy();
  copy.SetActive(setActive);
  return copy;
}

}  // namespace velmo
