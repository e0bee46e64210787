/*
 * Keeps textures by what they show, so that a picture is baked once and found again on later
 * frames. BeginFrame sets the frame number that Find and Insert stamp on entries and periodically
 * frees old ones. A returned pointer stays valid until BeginFrame or Clear erases its entry.
 */
#include "app/bake_cache.h"

#include <SDL.h>

#include <algorithm>
#include <functional>

namespace ws::app {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const Pixels& pixels, RenderStats& stats) {
  if (pixels.empty()) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels.w, pixels.h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels.argb.data(), pixels.w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  ++stats.texturesCreated;
  return t;
}

// Stored keys are hashed through this same function, so a lookup by string_view matches the stored
// string without copying it. The two must keep giving equal hashes for equal keys.
size_t BakeCache::Hash::operator()(const BakeKey& k) const {
  size_t h = std::hash<std::string_view>()(k.text);
  auto mix = [&](uint64_t v) { h ^= static_cast<size_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<uint64_t>(k.kind));
  mix(static_cast<uint32_t>(k.a));
  mix(static_cast<uint32_t>(k.b));
  mix(static_cast<uint32_t>(k.c));
  mix(k.rgb);
  return h;
}

BakeCache::BakeCache(SDL_Renderer* renderer, RenderStats& stats) : renderer_(renderer), stats_(stats) {}

BakeCache::~BakeCache() { Clear(); }

Baked* BakeCache::Find(const BakeKey& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return &it->second;
}

Baked* BakeCache::Insert(const BakeKey& key, const Pixels& pixels) {
  // A picture that came out empty (a blank label) is kept too, so it is not tried again.
  SDL_Texture* t = MakeTexture(renderer_, pixels, stats_);
  auto [it, fresh] = entries_.try_emplace(StoredKey{key.kind, std::string(key.text), key.a, key.b, key.c, key.rgb});
  // Baking a key again replaces its texture; the old one would leak if it were not destroyed here.
  if (!fresh && it->second.texture) {
    SDL_DestroyTexture(it->second.texture);
    ++stats_.texturesDestroyed;
  }
  // Alpha is the top byte, so a value of 0xFF000000 or more means alpha 255.
  const bool opaque = t && std::all_of(pixels.argb.begin(), pixels.argb.end(), [](uint32_t p) { return p >= 0xFF000000u; });
  it->second = Baked{t, t ? pixels.w : 0, t ? pixels.h : 0, frame_, opaque, true};
  return &it->second;
}

void BakeCache::BeginFrame(uint64_t frame) {
  frame_ = frame;
  // The sweep runs on every 120th frame: an entry last used in frame 100 survives the sweep at 600
  // (500 frames old) and goes at 720 (620).
  if (frame % 120 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) {
        SDL_DestroyTexture(it->second.texture);
        ++stats_.texturesDestroyed;
      }
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void BakeCache::Clear() {
  for (auto& [key, baked] : entries_) {
    if (!baked.texture) continue;
    SDL_DestroyTexture(baked.texture);
    ++stats_.texturesDestroyed;
  }
  entries_.clear();
}

}  // namespace ws::app
