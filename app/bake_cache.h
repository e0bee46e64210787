// Baked textures: every emoji size, label, disc and fallback tile is made once and kept
// while it is drawn. Entries left undrawn for a while are freed; a render device reset drops
// them all, and they are baked again on their next use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/raster.h"
#include "app/render_stats.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ws::app {

enum class BakeKind : uint8_t { Emoji, Label, Ellipse, Triangle };

/// What a texture shows. `text` is the emoji or label; a, b, c are sizes or layout numbers
/// of the kind; rgb a colour baked into the pixels.
struct BakeKey {
  BakeKind kind = BakeKind::Emoji;
  std::string_view text;
  int a = 0, b = 0, c = 0;
  uint32_t rgb = 0xFFFFFF;
};

struct Baked {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  uint64_t lastUsed = 0;
  bool opaque = false;   ///< every pixel has full alpha: drawn at full alpha, it needs no blending
  bool blending = true;  ///< the texture's blend mode now (blended, or a plain copy)
};

class BakeCache {
 public:
  BakeCache(SDL_Renderer* renderer, RenderStats& stats);
  ~BakeCache();
  BakeCache(const BakeCache&) = delete;
  BakeCache& operator=(const BakeCache&) = delete;

  /// The entry for `key`, marked as used this frame; null when not baked yet. No allocation.
  Baked* Find(const BakeKey& key);
  /// Makes a texture from `pixels` and keeps it under `key`; the entry's texture is null when
  /// the picture is empty or SDL refuses it.
  Baked* Insert(const BakeKey& key, const Pixels& pixels);

  /// Starts a frame; now and then frees entries not drawn for `kKeepFrames` frames.
  void BeginFrame(uint64_t frame);
  /// Destroys every texture (after a device reset, or at shutdown).
  void Clear();
  size_t size() const { return entries_.size(); }

  static constexpr uint64_t kKeepFrames = 600;

 private:
  struct StoredKey {
    BakeKind kind;
    std::string text;
    int a, b, c;
    uint32_t rgb;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const BakeKey& k) const;
    size_t operator()(const StoredKey& k) const { return (*this)(BakeKey{k.kind, k.text, k.a, k.b, k.c, k.rgb}); }
  };
  struct Equal {
    using is_transparent = void;
    static BakeKey View(const StoredKey& k) { return {k.kind, k.text, k.a, k.b, k.c, k.rgb}; }
    static BakeKey View(const BakeKey& k) { return k; }
    template <class A, class B>
    bool operator()(const A& x, const B& y) const {
      BakeKey p = View(x), q = View(y);
      return p.kind == q.kind && p.a == q.a && p.b == q.b && p.c == q.c && p.rgb == q.rgb && p.text == q.text;
    }
  };

  SDL_Renderer* renderer_;
  RenderStats& stats_;
  std::unordered_map<StoredKey, Baked, Hash, Equal> entries_;
  uint64_t frame_ = 0;
};

/// An SDL texture (blended, straight alpha) of `pixels`; counts in `stats`.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, const Pixels& pixels, RenderStats& stats);

}  // namespace ws::app
