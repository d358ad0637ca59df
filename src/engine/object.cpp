/*
 * Numbers objects from one shared counter, starting at 1.
 */
#include "engine/object.h"

namespace pp {
namespace {
uint64_t g_nextId = 1;
}
Object::Object() : _instanceId(g_nextId++) {}
}  // namespace pp
