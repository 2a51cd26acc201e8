/*
 * Moves objects within the hierarchy and turns local position, rotation and scale into world
 * values. Each setter stores a local value and marks the transform and its descendants dirty; the
 * world getters call Recompute on demand, which brings the ancestors up to date first. Reparenting
 * and sibling moves shift the owning pointers between the lists that ContainerOf finds. Rotation
 * and the matrix work in the x-y plane, while z is carried separately as an offset and a scale.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;

// A divisor near zero returns a unchanged, so a flattened parent does not put infinities into a
// child's values.
float SafeDiv(float a, float b) { return std::fabs(b) < 1e-8f ? a : a / b; }

// Tells an object's own components before those of its children, down the whole subtree.
void NotifyParentChanged(GameObject* go) {
  for (std::size_t i = 0; i < go->componentCount(); ++i) go->componentAt(i)->OnTransformParentChanged();
  for (std::size_t i = 0; i < go->childCount(); ++i) NotifyParentChanged(go->childAt(i));
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parentObject();
  return p != nullptr ? p->transform() : nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return t;
}

int Transform::childCount() const { return static_cast<int>(gameObject()->childCount()); }

Transform* Transform::GetChild(int index) const {
  GameObject* go = gameObject();
  if (index < 0 || static_cast<std::size_t>(index) >= go->childCount()) {
    Log::Error("Transform child index out of range");
    return nullptr;
  }
  return go->childAt(static_cast<std::size_t>(index))->transform();
}

// Walks one name per level: "Panel/Title" takes the first child named Panel, then the first Title
// inside it. It does not go back to try a second Panel. An empty path or a missing name gives
// null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current != nullptr) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (int i = 0; i < current->childCount(); ++i) {
      Transform* c = current->GetChild(i);
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current == this ? nullptr : current);
}

// A transform counts as a child of itself, which is how SetParent also refuses to make an object
// its own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent()) {
    if (t == ancestor) return true;
  }
  return false;
}

// The returned list owns the object: the parent's children, or the scene's roots when there is no
// parent. Fetch it again after a parent change, since it then no longer holds the object.
std::vector<std::unique_ptr<GameObject>>& Transform::ContainerOf(GameObject* go) {
  if (GameObject* p = go->parentObject()) return p->children_;
  return go->scene()->roots_;
}

int Transform::GetSiblingIndex() const {
  auto& list = ContainerOf(gameObject());
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == gameObject()) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = ContainerOf(gameObject());
  int from = GetSiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto item = std::move(list[static_cast<std::size_t>(from)]);
  list.erase(list.begin() + from);
  // The index is the final position, counted after the removal: in A, B, C, D, moving A to 2
  // leaves B, C, D and then gives B, C, A, D.
  list.insert(list.begin() + to, std::move(item));
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(ContainerOf(gameObject()).size()) - 1);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (go->destroying_ || newParent == parent()) return;
  if (newParent != nullptr && (newParent->IsChildOf(this) || newParent->gameObject()->destroying_)) {
    Log::Error(
        "SetParent: a transform cannot become a child of itself, of its descendant or of a dying object");
    return;
  }
  // World values must be read while the old parent is still attached. Reading them also clears the
  // dirty flag, so the MarkDirty below does reach the descendants.
  Vector3 worldPos = position();
  float worldRot = rotationZ();
  Vector3 worldScale = lossyScale();

  auto& from = ContainerOf(go);
  auto it = std::find_if(from.begin(), from.end(), [go](const auto& p) { return p.get() == go; });
  // The pointer is moved out before the erase, which would otherwise destroy the object.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);

  if (newParent != nullptr) {
    GameObject* np = newParent->gameObject();
    go->parent_ = np;
    if (go->scene_ != np->scene_) go->SetSceneRecursive(np->scene_);
    np->children_.push_back(std::move(owned));
  } else {
    go->parent_ = nullptr;
    go->scene_->roots_.push_back(std::move(owned));
  }

  if (worldPositionStays) {
    Transform* p = parent();
    if (p != nullptr) {
      Vector3 ps = p->lossyScale();
      // Local values are solved against the new parent. With an unrotated parent at x 10 and scale
      // 2, a world x of 14 becomes local 2; a world rotation of 90 under a parent at 30 becomes
      // 60.
      localPosition_ = p->InverseTransformPoint(worldPos);
      localRotation_ = worldRot - p->rotationZ();
      localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  MarkDirty();
  // Set before the notification, because components read it in OnTransformParentChanged.
  lastParentChangeKeptWorld_ = worldPositionStays;
  NotifyParentChanged(go);

  Runtime::Current().UpdateActive(go);
}

void Transform::set_localPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::set_localScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::set_localRotationZ(float degrees) {
  localRotation_ = degrees;
  MarkDirty();
}

Vector3 Transform::position() {
  const Affine& m = worldMatrix();
  return {m.tx, m.ty, worldZ_};
}

void Transform::set_position(Vector3 p) {
  Transform* par = parent();
  set_localPosition(par != nullptr ? par->InverseTransformPoint(p) : p);
}

Vector3 Transform::lossyScale() {
  if (dirty_) Recompute();
  return worldScale_;
}

float Transform::rotationZ() {
  if (dirty_) Recompute();
  return worldRotation_;
}

void Transform::set_rotationZ(float degrees) {
  Transform* par = parent();
  set_localRotationZ(par != nullptr ? degrees - par->rotationZ() : degrees);
}

const Transform::Affine& Transform::worldMatrix() {
  if (dirty_) Recompute();
  return world_;
}

float Transform::worldZ() {
  if (dirty_) Recompute();
  return worldZ_;
}

Vector3 Transform::TransformPoint(Vector3 p) {
  const Affine& m = worldMatrix();
  return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty, worldZ_ + p.z * worldScale_.z};
}

// Undoes the matrix through its determinant. With a = d = 2, b = c = 0 and tx = 10, world x 14
// gives 2 * 4 / 4 = 2. A determinant near zero, as when an axis is scaled to 0, has no inverse and
// gives the origin.
Vector3 Transform::InverseTransformPoint(Vector3 p) {
  const Affine& m = worldMatrix();
  float det = m.a * m.d - m.b * m.c;
  if (std::fabs(det) < 1e-12f) return {0.0f, 0.0f, 0.0f};
  float x = p.x - m.tx;
  float y = p.y - m.ty;
  return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det, SafeDiv(p.z - worldZ_, worldScale_.z)};
}

// Applies rotation only, so scale and position have no effect and the vector keeps its length.
Vector2 Transform::TransformDirection(Vector2 v) {
  float r = rotationZ() * kDegToRad;
  float c = std::cos(r);
  float s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

void Transform::MarkDirty() {
  if (dirty_) return;  // dirty implies every descendant is dirty already
  dirty_ = true;
  GameObject* go = gameObject();
  for (std::size_t i = 0; i < go->childCount(); ++i) go->childAt(i)->transform()->MarkDirty();
}

void Transform::Recompute() {
  float r = localRotation_ * kDegToRad;
  float c = std::cos(r);
  float s = std::sin(r);
  // Scale comes before rotation: at 90 degrees and scale 2, the local point (1, 0) lands on (0, 2)
  // before translation.
  Affine local{c * localScale_.x, s * localScale_.x, -s * localScale_.y,
               c * localScale_.y, localPosition_.x,  localPosition_.y};
  Transform* p = parent();
  if (p == nullptr) {
    world_ = local;
    worldZ_ = localPosition_.z;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  } else {
    // This call refreshes the parent, so its cached fields can be read directly below. It also
    // keeps the rule MarkDirty's early return rests on: a clean transform has no dirty ancestor.
    const Affine& m = p->worldMatrix();
    world_.a = m.a * local.a + m.c * local.b;
    world_.b = m.b * local.a + m.d * local.b;
    world_.c = m.a * local.c + m.c * local.d;
    world_.d = m.b * local.c + m.d * local.d;
    // The local offset goes through the parent's matrix: a parent at x 10 with scale 2 puts a
    // child at local x 3 at 16.
    world_.tx = m.a * local.tx + m.c * local.ty + m.tx;
    world_.ty = m.b * local.tx + m.d * local.ty + m.ty;
    worldZ_ = p->worldZ_ + localPosition_.z * p->worldScale_.z;
    worldRotation_ = p->worldRotation_ + localRotation_;
    // Scales multiply per axis without regard to rotation; the matrix does take it into account.
    worldScale_ = Vector3::Scale(p->worldScale_, localScale_);
  }
  dirty_ = false;
}

}  // namespace engine
