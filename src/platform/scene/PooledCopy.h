#pragma once
// One copy made by Scene::Reuse, kept whole from one use to the next: every
// object and component it was made with, in the order the copy made them.
// While the copy is in the scene its parts are owned as any object's are;
// whatever is destroyed of it (a part on its own, or the whole copy) comes
// here at the end of the frame instead of going back to the heap, and the next
// Reuse of the same original makes the copy again in the same storage.

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/scene/Object.h"

namespace velmo::platform {

struct PooledCopy {
  struct ObjectSlot {
    Object* object = nullptr;             // the same storage for every use
    std::unique_ptr<Object> parked;       // held here while it is out of the scene
    uint32_t components = 0;              // the original's, as copied
    uint32_t children = 0;
  };
  struct ComponentSlot {
    std::unique_ptr<Component> parked;  // held here while it is out of the scene
    const std::type_info* type = nullptr;
  };

  const Object* original = nullptr;
  std::vector<ObjectSlot> objects;  // in the order they were made: the root first
  std::vector<ComponentSlot> components;
  size_t parkedObjects = 0;

  bool Whole() const { return parkedObjects == objects.size(); }
};

}  // namespace velmo::platform
