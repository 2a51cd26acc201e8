#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, std::size_t Capacity = 48>
class SmallFunction;

// A move-only callable stored inline. Callables that fit in Capacity bytes (a
// lambda holding a few pointers and values, or a std::function) never touch the
// heap, so pooled records can take a fresh callback per use without allocating;
// bigger ones fall back to one heap block.
template <typename R, typename... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
 public:
  SmallFunction() = default;
  SmallFunction(std::nullptr_t) {}  // NOLINT: reads like an empty std::function
  template <
      typename F, typename D = std::decay_t<F>,
      typename = std::enable_if_t<!std::is_same_v<D, SmallFunction> && std::is_invocable_r_v<R, D&, Args...>>>
  SmallFunction(F&& f) {  // NOLINT: callables convert implicitly, as with std::function
    Assign<D>(std::forward<F>(f));
  }
  SmallFunction(SmallFunction&& o) noexcept { MoveFrom(o); }
  SmallFunction& operator=(SmallFunction&& o) noexcept {
    if (this != &o) {
      reset();
      MoveFrom(o);
    }
    return *this;
  }
  SmallFunction& operator=(std::nullptr_t) {
    reset();
    return *this;
  }
  SmallFunction(const SmallFunction&) = delete;
  SmallFunction& operator=(const SmallFunction&) = delete;
  ~SmallFunction() { reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  R operator()(Args... args) const { return ops_->call(Target(), std::forward<Args>(args)...); }

  void reset() {
    if (ops_ != nullptr) ops_->destroy(Target());
    ops_ = nullptr;
  }
  // True when the callable lives on the heap (too big for the inline buffer).
  bool onHeap() const { return ops_ != nullptr && ops_->heap; }

 private:
  struct Ops {
    R (*call)(void*, Args&&...);
    void (*move)(void* from, void* to);  // move-constructs into to, destroys from
    void (*destroy)(void*);
    bool heap;
  };

  template <typename D>
  struct IsStdFunction : std::false_type {};
  template <typename S>
  struct IsStdFunction<std::function<S>> : std::true_type {};

  template <typename D>
  static constexpr bool kInline =
      sizeof(D) <= Capacity &&
      alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

  template <typename D>
  static const Ops* InlineOps() {
    static constexpr Ops ops{
        [](void* p, Args&&... a) -> R { return (*static_cast<D*>(p))(std::forward<Args>(a)...); },
        [](void* from, void* to) {
          ::new (to) D(std::move(*static_cast<D*>(from)));
          static_cast<D*>(from)->~D();
        },
        [](void* p) { static_cast<D*>(p)->~D(); }, false};
    return &ops;
  }
  template <typename D>
  static const Ops* HeapOps() {
    static constexpr Ops ops{
        [](void* p, Args&&... a) -> R { return (**static_cast<D**>(p))(std::forward<Args>(a)...); },
        [](void* from, void* to) { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* p) { delete *static_cast<D**>(p); }, true};
    return &ops;
  }

  template <typename D, typename F>
  void Assign(F&& f) {
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsStdFunction<D>::value) {
      if (f == nullptr) return;  // an empty pointer or std::function stays empty
    }
    if constexpr (kInline<D>) {
      ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
      ops_ = InlineOps<D>();
    } else {
      *reinterpret_cast<D**>(buffer_) = new D(std::forward<F>(f));
      ops_ = HeapOps<D>();
    }
  }

  void MoveFrom(SmallFunction& o) {
    if (o.ops_ == nullptr) return;
    o.ops_->move(o.Target(), Target());
    ops_ = o.ops_;
    o.ops_ = nullptr;
  }

  void* Target() const { return const_cast<void*>(static_cast<const void*>(buffer_)); }

  alignas(std::max_align_t) unsigned char buffer_[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
