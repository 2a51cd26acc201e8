#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// Position, z rotation (degrees) and scale of a GameObject, relative to its
// parent. The hierarchy itself (children in sibling order) is owned by the
// GameObjects; Transform is its view. World values are cached and recomputed
// lazily after a change anywhere above.
class Transform : public Component {
 public:
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  void set_parent(Transform* parent) { SetParent(parent, true); }
  Transform* root();
  int childCount() const;
  Transform* GetChild(int index) const;
  // Path of child names separated by '/', relative to this transform.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(Vector3 p);
  Vector3 position();
  void set_position(Vector3 p);
  Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 s);
  Vector3 lossyScale();
  // Rotation about z in degrees; Euler helpers take and give (0, 0, z).
  float localRotationZ() const { return localRotation_; }
  void set_localRotationZ(float degrees);
  float rotationZ();
  void set_rotationZ(float degrees);
  Vector3 localEulerAngles() const { return {0.0f, 0.0f, localRotation_}; }
  void set_localEulerAngles(Vector3 e) { set_localRotationZ(e.z); }
  Vector3 eulerAngles() { return {0.0f, 0.0f, rotationZ()}; }
  void set_eulerAngles(Vector3 e) { set_rotationZ(e.z); }
  void Rotate(float degreesZ) { set_localRotationZ(localRotation_ + degreesZ); }
  void Translate(Vector3 delta) { set_position(position() + delta); }

  Vector3 TransformPoint(Vector3 local);
  Vector3 InverseTransformPoint(Vector3 world);
  Vector2 TransformDirection(Vector2 local);
  Vector2 up() { return TransformDirection({0.0f, 1.0f}).normalized(); }
  Vector2 right() { return TransformDirection({1.0f, 0.0f}).normalized(); }

  // The world affine transform: world = (a*x + c*y + tx, b*x + d*y + ty).
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  };
  const Affine& worldMatrix();
  float worldZ();
  // How the latest SetParent treated this transform: true when it kept the world
  // position (the default), false when it kept the local values. Components that
  // keep their own placement (RectTransform) read it in OnTransformParentChanged.
  bool lastParentChangeKeptWorld() const { return lastParentChangeKeptWorld_; }

 private:
  friend class GameObject;
  friend class Runtime;
  Transform() = default;
  static std::vector<std::unique_ptr<GameObject>>& ContainerOf(GameObject* go);
  void MarkDirty();
  void Recompute();

  Vector3 localPosition_{};
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  float localRotation_ = 0.0f;

  bool lastParentChangeKeptWorld_ = true;
  bool dirty_ = true;
  Affine world_{};
  float worldZ_ = 0.0f;
  float worldRotation_ = 0.0f;
  Vector3 worldScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
