#pragma once
// The pool of gem pick-up effects. Copies are free while inactive in the
// hierarchy; the pool never frees one itself (the effect switches itself off)
// and only grows when every copy is in use.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace velmo {

class HandlePollObject : public platform::ComponentOf<HandlePollObject> {
 public:
  static HandlePollObject* Instance();

  platform::Ref<platform::Object> diamondFX;  // template
  int numberSpawned = 10;

  // A free copy (or a new one) with its active flag set to setActive.
  platform::Object& GetAvailableObj(bool setActive);
  size_t size() const { return listObj.size(); }

  void OnCreate() override;
  void OnSetUp() override;

 private:
  platform::Object& AddCopy();

  std::vector<platform::Ref<platform::Object>> listObj;
};

}  // namespace velmo
