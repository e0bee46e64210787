// The fly-to-counter effect: pooled bursts placed at the gain and pulled to the counter; the
// counter icon's reaction; and the audio flags applied to their sources.
#include <map>
#include <string>

#include "core/coin_effect_ui.h"
#include "core/object_pool_behaviour.h"
#include "core_fixture.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/save/key_file.h"

namespace ws {
namespace {

// Plays pooled bursts through the magnet and checks where they appear, how many run at once and
// whether the counter's force field pulls them. The magnet looks up the row for a kind, takes a
// free copy from that row's pool, places it and starts it; a missing link in this chain means no
// effect and no error. A burst disables itself at its end, which makes it free for the pool again.
class RewardEffectTest : public testing::CoreTest {
 protected:
  /// A station whose coin effects come from a pool of three bursts that hide when done.
  testing::Station LoadWithGoldPool(bool shouldExpand) {
    burst = {engine->CreateTemplate("GoldBurst",
                                    [](GameObject& g) {
                                      g.tag = "Gold";
                                      auto* ps = g.AddComponent<ParticleSystem>();
                                      ps->main.loop = false;
                                      ps->main.duration = 0.2f;
                                      // Emission ends after 0.2 seconds and a particle lives for
                                      // 0.3, so a burst is over after roughly half a second. The
                                      // test that steps one second relies on this.
                                      ps->main.startLifetime = 0.3f;
                                      // Keeps copies silent until the magnet starts them, so
                                      // Playing counts only bursts that were asked for.
                                      ps->main.playOnAwake = false;
                                      // Disabling the object on stop is what returns the copy to
                                      // the pool. Without it a pool that can't grow would be used
                                      // up after three bursts.
                                      ps->main.stopAction = ParticleSystemStopAction::Disable;
                                      ps->emission.bursts = {{0, 5}};
                                    }),
             3, shouldExpand};
    return LoadStation([this](Engine& e, testing::Station& s) {
      pool = e.CreateObject("GoldPool")->AddComponent<ObjectPoolBehaviour>();
      pool->Data = &burst;
      field = e.CreateObject("CoinsCounterField")->AddComponent<ParticleSystemForceField>();
      // The field starts hidden so that a test can tell whether the magnet switches it on.
      field->gameObject()->SetActive(false);
      // Gold is deliberately the second row, so the lookup has to go by kind and not take the
      // first entry. The Gems row has no pool and serves the test of incomplete rows.
      s.magnet->_magnetData = {{ShopItemType::Gems, nullptr, nullptr}, {ShopItemType::Gold, pool, field}};
    });
  }
  int Playing() const {
    int n = 0;
    for (const Ref<GameObject>& copy : pool->PooledObjects)
      if (copy && copy->activeSelf() && copy->GetComponent<ParticleSystem>()->isPlaying()) ++n;
    return n;
  }

  ObjectPoolData burst;
  ObjectPoolBehaviour* pool = nullptr;
  ParticleSystemForceField* field = nullptr;
};

TEST_F(RewardEffectTest, APoolOfThreeWithoutGrowthPlaysThreeBurstsAndSkipsTheFourth) {
  testing::Station s = LoadWithGoldPool(false);
  // Each burst gets its own x, from 0 to 3. The first copy must still be at x = 0 afterwards, so
  // the fourth request did not steal a burst that was running.
  for (int i = 0; i < 4; ++i) s.magnet->PlayPooledFX({static_cast<float>(i), 2}, ShopItemType::Gold);
  EXPECT_EQ(Playing(), 3);
  EXPECT_EQ(pool->PooledObjects.size(), 3u);
  ParticleSystem* first = pool->PooledObjects[0]->GetComponent<ParticleSystem>();
  EXPECT_EQ(first->transform()->position(), Vector3(0, 2, 0));
  EXPECT_TRUE(first->externalForces.enabled);
  // The count is asserted before the element is read, which ends the test early instead of
  // indexing an empty list.
  ASSERT_EQ(first->externalForces.influenceCount(), 1);
  EXPECT_EQ(first->externalForces.influences[0].get(), field);
  EXPECT_TRUE(field->gameObject()->activeSelf());
}

TEST_F(RewardEffectTest, WithGrowthTheFourthBurstGetsANewCopy) {
  testing::Station s = LoadWithGoldPool(true);
  for (int i = 0; i < 4; ++i) s.magnet->PlayPooledFX({0, 0}, ShopItemType::Gold);
  EXPECT_EQ(Playing(), 4);
  EXPECT_EQ(pool->PooledObjects.size(), 4u);
}

TEST_F(RewardEffectTest, AFinishedBurstHidesItselfAndIsTheFirstPlayedAgain) {
  testing::Station s = LoadWithGoldPool(false);
  s.magnet->PlayPooledFX({0, 0}, ShopItemType::Gold);
  StepSeconds(1);
  EXPECT_FALSE(pool->PooledObjects[0]->activeSelf());
  s.magnet->PlayPooledFX({5, 5}, ShopItemType::Gold);
  // The first copy has moved to the new place, so it was reused; with a fresh copy it would still
  // be at the origin.
  EXPECT_EQ(pool->PooledObjects[0]->transform()->position(), Vector3(5, 5, 0));
  EXPECT_EQ(Playing(), 1);
}

TEST_F(RewardEffectTest, AKindWithoutARowOrPoolOrEffectPlaysNothing) {
  testing::Station s = LoadWithGoldPool(false);
  s.magnet->PlayPooledFX({0, 0}, ShopItemType::Ticket);  // no row
  s.magnet->PlayPooledFX({0, 0}, ShopItemType::Gems);    // a row without a pool
  EXPECT_EQ(Playing(), 0);
  ObjectPoolData plain{engine->CreateTemplate("Plain", [](GameObject&) {}), 1, false};
  auto* plainPool = engine->CreateObject("PlainPool")->AddComponent<ObjectPoolBehaviour>();
  plainPool->Data = &plain;
  // This pool is added after the scene was loaded, so the test fills it by hand. Data has to be
  // set before this call.
  plainPool->CreatePool();
  s.magnet->_magnetData = {{ShopItemType::Ticket, plainPool, nullptr}};
  s.magnet->PlayPooledFX({0, 0}, ShopItemType::Ticket);  // a copy without an effect
  // The copy stays inactive and therefore free: one without a particle system is not left switched
  // on and lost to the pool.
  EXPECT_FALSE(plainPool->PooledObjects[0]->activeSelf());
}

TEST_F(RewardEffectTest, ACounterReactsOnlyToItsOwnEffects) {
  LoadStation();
  GameObject* icon = engine->CreateObject("CoinsIcon");
  auto* reaction = icon->AddComponent<CoinEffectUI>();
  reaction->TagToCompare = "Gold";
  reaction->CoinUiAnimator = icon->AddComponent<Animator>();
  GameObject* sparkle = engine->CreateObject("Sparkle", icon->transform());
  // The object is inactive while the particle system is added and configured, so automatic play is
  // already off when it wakes on activation below.
  sparkle->SetActive(false);
  reaction->particle = sparkle->AddComponent<ParticleSystem>();
  reaction->particle->main.playOnAwake = false;
  sparkle->SetActive(true);

  GameObject* gems = engine->CreateObject("GemsBurst");
  gems->tag = "Gems";
  // The collision handler is called directly with the object that was hit by, so no particles need
  // to be simulated; only its tag decides.
  reaction->OnParticleCollision(*gems);
  EXPECT_FALSE(reaction->CoinUiAnimator->IsTriggerSet("CoinPickup"));
  EXPECT_FALSE(reaction->particle->isPlaying());

  GameObject* gold = engine->CreateObject("GoldBurst");
  gold->tag = "Gold";
  reaction->OnParticleCollision(*gold);
  EXPECT_TRUE(reaction->CoinUiAnimator->IsTriggerSet("CoinPickup"));
  EXPECT_TRUE(reaction->particle->isPlaying());
}

// Writes the sound settings first and loads the station afterwards, because the flags and the mute
// state are taken from the file during the load.
class AudioFlagsTest : public testing::CoreTest {
 protected:
  testing::Station StartWithSettings(const std::map<std::string, bool>& keys) {
    KeyFile settings(GameManager::kSettingsFile);
    // Only the keys in the map are written. A key left out is truly absent from the file, which is
    // a different case from one saved as true.
    for (const auto& [key, value] : keys) settings.Save(key, value);
    return LoadStation([](Engine& e, testing::Station& s) {
      s.game->SFXCanvasAudio = e.CreateObject("CanvasSound")->AddComponent<AudioSource>();
      s.game->BGMAudio = e.CreateObject("Music")->AddComponent<AudioSource>();
    });
  }
};

TEST_F(AudioFlagsTest, TheSettingsFileMutesWhatItTurnedOffAndLeavesTheRest) {
  struct Case {
    std::map<std::string, bool> keys;
    bool sfx, bgm;
  };
  const Case cases[] = {
      {{{"SFX", false}, {"BGM", false}}, false, false},
      {{{"BGM", false}}, true, false},  // either key may exist without the other
      {{{"SFX", true}, {"BGM", true}}, true, true},
      {{}, true, true},  // no settings file yet
  };
  for (const Case& c : cases) {
    WriteSave({});
    // Removes the settings written by the previous case; otherwise an old "SFX" would still be
    // found in the case that saves only "BGM". Removing a file that does not exist is no error
    // here.
    std::filesystem::remove(dataDir.path() / "SettingsSaveFile.json");
    Restart(DateTime::FromParts(2026, 3, 1, 10, 0));
    testing::Station s = StartWithSettings(c.keys);
    EXPECT_EQ(s.game->SFXOn, c.sfx);
    EXPECT_EQ(s.game->BGMOn, c.bgm);
    // Mute is the opposite of the flag: sound on means mute off.
    EXPECT_EQ(s.game->SFXCanvasAudio->mute, !c.sfx);
    EXPECT_EQ(s.game->BGMAudio->mute, !c.bgm);
  }
}

TEST_F(AudioFlagsTest, AMissingKeyLeavesItsSourceAsTheSceneHasIt) {
  KeyFile(GameManager::kSettingsFile).Save("BGM", true);
  testing::Station s = LoadStation([](Engine& e, testing::Station& st) {
    st.game->SFXCanvasAudio = e.CreateObject("CanvasSound")->AddComponent<AudioSource>();
    // The scene mutes the source itself, and the file holds no "SFX" key to override that.
    st.game->SFXCanvasAudio->mute = true;
  });
  EXPECT_TRUE(s.game->SFXOn);
  // The flag keeps its default of true while the source stays muted. The source is changed only
  // when its key exists, so the flag and the mute state can differ.
  EXPECT_TRUE(s.game->SFXCanvasAudio->mute);
}

}  // namespace
}  // namespace ws
