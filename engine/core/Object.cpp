/*
 * Ties each object to one handle slot from construction to destruction; instance ids count up from
 * 1 and are not reused.
 */
#include "engine/core/Object.h"

#include "engine/core/HandleTable.h"

namespace engine {

namespace {
std::int64_t g_nextInstanceId = 1;
}

Object::Object() : index_(0), generation_(0), instanceId_(g_nextInstanceId++) {
  index_ = HandleTable::Get().Acquire(this, generation_);
}

Object::~Object() { HandleTable::Get().Release(index_); }

void Object::Invalidate() { HandleTable::Get().Invalidate(index_); }

}  // namespace engine
