/*
 * Ids come from one atomic counter, and the destructor clears a life flag that outstanding handles
 * keep allocated.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++), alive_(std::make_shared<bool>(true)) {}
Object::Object(const Object&) : Object() {}
Object::~Object() { *alive_ = false; }

}  // namespace engine
