/*
 * Lays out, draws and ray-casts a tree of UI objects. Drawing and ray casting both have the root
 * canvas refresh its scale and view for the screen size, then walk the hierarchy depth first. The
 * two walks visit objects in the same order and treat groups, masks and nested canvases alike, so
 * the last object hit is the one drawn on top. worldMask_ is set before each walk and is non-zero
 * only under a camera, where it also admits renderers and colliders.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponentKind.h"

namespace engine {

namespace {

// GetComponent<Canvas>() by the component's kind bits: rootCanvas() climbs the
// hierarchy on every ray cast and every layer sort.
Canvas* CanvasOn(const GameObject* go) {
  // The static_cast relies on the kind bit being right, as no dynamic_cast backs it up. Components
  // that are no longer alive are passed over.
  for (std::size_t i = 0; i < go->componentCount(); ++i) {
    Component* c = go->componentAt(i);
    if ((UiComponentKind::Of(c) & UiComponentKind::kCanvas) != 0 && c->alive()) {
      return static_cast<Canvas*>(c);
    }
  }
  return nullptr;
}

}  // namespace

// Called for its side effect: it adds a RectTransform when the object has none.
void Canvas::Awake() { rectTransform(); }

void Canvas::OnEnable() {
  ListLayer();
  // The first canvas enabled installs the shared raycaster; one that is already set is kept.
  if (EventSystem::uiRaycaster() == nullptr) EventSystem::SetUiRaycaster(&CanvasRaycaster::Shared());
}

void Canvas::OnDisable() { UnlistLayer(); }

void Canvas::set_referenceResolution(Vector2 r) {
  // UpdateLayout divides by both values, so neither may fall below 1.
  referenceResolution_ = {std::max(1.0f, r.x), std::max(1.0f, r.y)};
}

RectTransform* Canvas::rectTransform() {
  if (RectTransform* known = rect_.get()) return known;
  RectTransform* rt = GetComponent<RectTransform>();
  if (rt == nullptr) rt = gameObject()->AddComponent<RectTransform>();
  rect_ = rt;
  return rt;
}

bool Canvas::isRootCanvas() const {
  // The climb starts at the parent, so the canvas does not count itself, and a disabled canvas
  // above does not stop this one from being a root.
  for (GameObject* g = gameObject()->parentObject(); g != nullptr; g = g->parentObject()) {
    if (Canvas* c = CanvasOn(g); c != nullptr && c->enabled()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (GameObject* g = gameObject()->parentObject(); g != nullptr; g = g->parentObject()) {
    // There is no break, so the last match is the outermost enabled canvas. With none above, the
    // result is this canvas.
    if (Canvas* c = CanvasOn(g); c != nullptr && c->enabled()) root = c;
  }
  return root;
}

// Layout runs on the root, so the root's factor is the one kept up to date, not a nested canvas's
// own.
float Canvas::scaleFactor() { return rootCanvas()->scaleFactor_; }

Camera* Canvas::ActiveCamera() const {
  if (renderMode_ != RenderMode::ScreenSpaceCamera) return nullptr;
  Camera* c = worldCamera_.get();
  return c != nullptr && c->isActiveAndEnabled() ? c : nullptr;
}

Camera* Canvas::layerCamera() { return rootCanvas()->ActiveCamera(); }

int Canvas::layerSortingOrder() const { return sortingOrder_; }

Transform* Canvas::layerTransform() { return transform(); }

void Canvas::UpdateLayout() { rootCanvas()->UpdateLayout(Screen::width(), Screen::height()); }

void Canvas::UpdateLayout(int w, int h) {
  const float sw = static_cast<float>(std::max(1, w));
  const float sh = static_cast<float>(std::max(1, h));
  // The smaller ratio lets the whole reference area fit: a 1080 x 2400 screen and a 720 x 1280
  // reference give min(1.5, 1.875) = 1.5, and so a canvas of 720 x 1600 units.
  scaleFactor_ = std::min(sw / referenceResolution_.x, sh / referenceResolution_.y);
  const Vector2 size{sw / scaleFactor_, sh / scaleFactor_};
  RectTransform* rt = rectTransform();
  if (rt->sizeDelta() != size) rt->set_sizeDelta(size);
  Camera* camera = ActiveCamera();
  if (camera == nullptr) return;
  Transform* t = transform();
  // The camera sees 2 * orthographicSize world units of height, and this scale makes size.y canvas
  // units fill them: 5 and 1600 give 10 / 1600 = 0.00625.
  const float k = 2.0f * camera->orthographicSize() / size.y;
  if (t->localScale() != Vector3{k, k, 1.0f}) t->set_localScale({k, k, 1.0f});
  const Vector3 c = camera->transform()->position();
  const Vector3 p = t->position();
  // Only x and y follow the camera; the canvas keeps its own z.
  if (p.x != c.x || p.y != c.y) t->set_position({c.x, c.y, p.z});
}

ViewTransform Canvas::View(int w, int h) {
  if (Camera* camera = ActiveCamera()) return ViewTransform::ForCamera(*camera, h);
  const Vector3 p = transform()->position();
  // Without a camera the canvas position lands mid-screen and one unit covers scaleFactor_ pixels,
  // so UpdateLayout has to run first for the same size.
  return ViewTransform::Centered({p.x, p.y}, scaleFactor_, w, h);
}

Vector2 Canvas::ScreenToWorldPoint(Vector2 s) {
  Canvas* root = rootCanvas();
  root->UpdateLayout(Screen::width(), Screen::height());
  // Screen points count y from the bottom and the view counts it from the top: on an 800-pixel
  // screen, y = 100 is passed on as 700.
  return root->View(Screen::width(), Screen::height())
      .Unapply(s.x, static_cast<float>(Screen::height()) - s.y);
}

Vector2 Canvas::WorldToScreenPoint(Vector2 w) {
  Canvas* root = rootCanvas();
  root->UpdateLayout(Screen::width(), Screen::height());
  const SDL_FPoint p = root->View(Screen::width(), Screen::height()).Apply(w.x, w.y);
  return {p.x, static_cast<float>(Screen::height()) - p.y};
}

void Canvas::DrawLayer(RenderContext& context) {
  if (!DrawsOwnLayer()) return;
  Canvas* root = rootCanvas();
  const int w = context.screenWidth(), h = context.screenHeight();
  root->UpdateLayout(w, h);
  Camera* camera = root->ActiveCamera();
  const SDL_Rect full{0, 0, w, h};
  context.SetView(root->View(w, h), camera != nullptr ? context.viewport() : full, camera);
  GameObject* parent = gameObject()->parentObject();
  // Zero without a camera, which makes DrawNode skip world renderers.
  worldMask_ = camera != nullptr ? camera->cullingMask() : 0u;
  context.BeginBatchedGroup();
  // The walk begins at this object, so the alpha of groups above it is fetched here; without that,
  // a nested canvas would ignore its parents' fade.
  DrawNode(gameObject(), context, parent != nullptr ? CanvasGroup::EffectOn(parent).alpha : 1.0f, true);
  context.EndBatchedGroup();
}

// Goes over the components twice: groups and masks may sit after a graphic in the list, so they
// are gathered before anything is drawn. alpha is a copy, so a group affects this object and its
// children but not its siblings.
void Canvas::DrawNode(GameObject* go, RenderContext& context, float alpha, bool start) {
  if (!go->activeInHierarchy()) return;
  const std::size_t count = go->componentCount();
  RectMask2D* mask = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = go->componentAt(i);
    // start marks the canvas whose layer is being drawn, which would otherwise skip itself.
    if (auto* nested = dynamic_cast<Canvas*>(c);
        nested != nullptr && !start && nested->enabled() && nested->overrideSorting()) {
      return;  // drawn as a layer of its own
    }
    if (auto* group = dynamic_cast<CanvasGroup*>(c); group != nullptr && group->enabled()) {
      // Alphas multiply down the tree: 0.5 above and 0.5 here give 0.25, while a group that
      // ignores its parents starts again from its own value.
      alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
    } else if (auto* m = dynamic_cast<RectMask2D*>(c); m != nullptr && m->enabled()) {
      mask = m;
    }
  }
  RenderContext::ClipState saved;
  // The clip also covers the children, so it is popped after their loop. A return added in between
  // would leave it in force for the rest of the layer.
  if (mask != nullptr) saved = context.PushClip(mask->ClipRect(context));
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = go->componentAt(i);
    if (auto* g = dynamic_cast<Graphic*>(c)) {
      if (!g->enabled() || !g->alive()) continue;
      context.set_alpha(alpha);
      g->Draw(context);
    } else if (worldMask_ != 0u) {
      DrawWorldObject(c, context, alpha);
    }
  }
  // Children come after the object's own graphics and in list order, so later siblings cover
  // earlier ones.
  for (std::size_t i = 0; i < go->childCount(); ++i) DrawNode(go->childAt(i), context, alpha, false);
  if (mask != nullptr) context.PopClip(saved);
}

void Canvas::DrawWorldObject(Component* c, RenderContext& context, float alpha) {
  auto* r = dynamic_cast<Renderer*>(c);
  if (r == nullptr || !r->isActiveAndEnabled()) return;
  // The layer number picks one bit of the mask: layer 5 tests 1 << 5 = 32.
  if ((worldMask_ & (1u << r->gameObject()->layer())) == 0u) return;  // culled by the camera
  context.set_alpha(alpha);
  r->Render(context);
}

bool Canvas::HitsWorldObject(Collider2D* collider, Vector2 world) {
  if (!collider->isActiveAndEnabled()) return false;
  if ((worldMask_ & (1u << collider->gameObject()->layer())) == 0u) return false;
  // Shapes follow transforms moved by code at the next step: pushed now, once per ray, and only
  // for rays that meet a collider.
  if (!physicsSynced_) {
    if (PhysicsWorld* physics = PhysicsWorld::current()) physics->SyncTransforms();
    physicsSynced_ = true;
  }
  return collider->OverlapPoint(world);
}

GameObject* Canvas::Raycast(Vector2 screenPoint) {
  if (!isActiveAndEnabled() || !DrawsOwnLayer()) return nullptr;
  // Colliders in a canvas drawn by a camera take rays like its graphics, when the camera sees their layer.
  Camera* camera = rootCanvas()->ActiveCamera();
  // The ignore-raycast layer is taken out even when the camera draws it, so its colliders are seen
  // but not hit.
  worldMask_ = camera != nullptr ? camera->cullingMask() & ~(1u << kIgnoreRaycastLayer) : 0u;
  physicsSynced_ = false;
  // This conversion also refreshes the root's layout, so it has to come before the walk tests any
  // rectangle.
  const Vector2 world = ScreenToWorldPoint(screenPoint);
  GameObject* parent = gameObject()->parentObject();
  GameObject* hit = nullptr;
  RaycastNode(gameObject(), world, parent == nullptr || CanvasGroup::EffectOn(parent).blocksRaycasts, true,
              hit);
  return hit;
}

// Each match overwrites hit, so the last one in drawing order wins. When blocks is false only this
// object's own targets are skipped; the children are still visited, because a group below may
// ignore its parents and block again.
void Canvas::RaycastNode(GameObject* go, Vector2 world, bool blocks, bool start, GameObject*& hit) {
  if (!go->activeInHierarchy()) return;
  const std::size_t count = go->componentCount();
  Vector2 local{};
  bool localKnown = false;
  // The inverse transform is worked out on first use and kept for this node, as a mask and several
  // graphics may ask for it.
  auto localPoint = [&] {
    if (!localKnown) {
      const Vector3 l = go->transform()->InverseTransformPoint({world.x, world.y, 0.0f});
      local = {l.x, l.y};
      localKnown = true;
    }
    return local;
  };
  // Each component's kind is looked up once per node; a node with more
  // components than this looks the rest up again in the second pass.
  constexpr std::size_t kKept = 8;
  std::uint8_t roles[kKept];
  auto roleAt = [&](std::size_t i) { return i < kKept ? roles[i] : UiComponentKind::Of(go->componentAt(i)); };
  bool targets = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = go->componentAt(i);
    const std::uint8_t role = UiComponentKind::Of(c);
    if (i < kKept) roles[i] = role;
    if (role == 0) continue;
    targets = targets || (role & (UiComponentKind::kGraphic | UiComponentKind::kCollider)) != 0;
    if ((role & UiComponentKind::kCanvas) != 0 && !start) {
      auto* nested = static_cast<Canvas*>(c);
      // Leaves out the whole subtree, as DrawNode does, since such a canvas is a layer of its own.
      if (nested->enabled() && nested->overrideSorting()) return;
    }
    CanvasGroup* group = (role & UiComponentKind::kCanvasGroup) != 0 ? static_cast<CanvasGroup*>(c) : nullptr;
    if (group != nullptr && group->enabled()) {
      blocks = group->ignoreParentGroups() ? group->blocksRaycasts() : blocks && group->blocksRaycasts();
    } else if ((role & UiComponentKind::kRectMask) != 0 && static_cast<RectMask2D*>(c)->enabled()) {
      auto* rt = go->GetComponent<RectTransform>();
      // A point outside the mask rules out the children too, in step with the clip that DrawNode
      // keeps over them.
      if (rt != nullptr && !rt->ContainsLocalPoint(localPoint())) return;
    }
  }
  if (blocks && targets) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t role = roleAt(i);
      if ((role & (UiComponentKind::kGraphic | UiComponentKind::kCollider)) == 0) continue;
      Component* c = go->componentAt(i);
      if ((role & UiComponentKind::kGraphic) != 0) {
        auto* g = static_cast<Graphic*>(c);
        // The flags are tested first, so the local point is needed only for graphics that can take
        // the ray.
        if (g->raycastTarget() && g->isActiveAndEnabled() && g->Raycast(localPoint())) hit = go;
      } else if (worldMask_ != 0u && HitsWorldObject(static_cast<Collider2D*>(c), world)) {
        hit = go;
      }
    }
  }
  for (std::size_t i = 0; i < go->childCount(); ++i) RaycastNode(go->childAt(i), world, blocks, false, hit);
}

}  // namespace engine
