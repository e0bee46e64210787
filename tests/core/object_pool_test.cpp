// Pools: filled up front, searched in creation order, grown only when allowed.
#include "core/object_pool_behaviour.h"
#include "core_fixture.h"

namespace ws {
namespace {

// Loads a pool of three copies and takes from it as an effect would. A copy counts as free while
// it is inactive, so activating it takes it out of circulation and deactivating it gives it back.
// The pool is filled during the load, so the tests inspect it without stepping a frame.
class ObjectPoolTest : public testing::CoreTest {
 protected:
  ObjectPoolBehaviour* LoadPool(bool shouldExpand) {
    // The settings are complete before the station loads, because the copies are made from them
    // during the load.
    data.ObjectToPool = engine->CreateTemplate("Sparkles", [](GameObject&) {});
    data.AmountToPool = 3;
    data.ShouldExpand = shouldExpand;
    ObjectPoolBehaviour* pool = nullptr;
    LoadStation([&](Engine& e, testing::Station&) {
      pool = e.CreateObject("GoldPool")->AddComponent<ObjectPoolBehaviour>();
      pool->Data = &data;
    });
    return pool;
  }
  /// Takes a copy and puts it to use, as an effect does.
  GameObject* Take(ObjectPoolBehaviour* pool) {
    GameObject* copy = pool->GetPooledObject();
    // Without this the copy would still look free and the next request would return the same one.
    // A pool with nothing left gives null, which is passed on.
    if (copy) copy->SetActive(true);
    return copy;
  }
  ObjectPoolData data;
};

TEST_F(ObjectPoolTest, CopiesAreMadeUpFrontInactiveAndUnparented) {
  ObjectPoolBehaviour* pool = LoadPool(false);
  ASSERT_EQ(pool->PooledObjects.size(), 3u);
  for (const Ref<GameObject>& copy : pool->PooledObjects) {
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), nullptr);
  }
}

TEST_F(ObjectPoolTest, APoolOfThreeWithoutGrowthServesThreeAndThenNothing) {
  ObjectPoolBehaviour* pool = LoadPool(false);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Take(pool), pool->PooledObjects[static_cast<size_t>(i)].get());
  EXPECT_EQ(Take(pool), nullptr);
  EXPECT_EQ(pool->PooledObjects.size(), 3u);
}

TEST_F(ObjectPoolTest, APoolOfThreeWithGrowthMakesAFourthCopy) {
  ObjectPoolBehaviour* pool = LoadPool(true);
  for (int i = 0; i < 3; ++i) Take(pool);
  // Calls the pool directly and not through Take, which would activate the copy and hide the state
  // it was handed out in.
  GameObject* fourth = pool->GetPooledObject();
  ASSERT_NE(fourth, nullptr);
  EXPECT_FALSE(fourth->activeSelf());  // the caller activates it
  EXPECT_EQ(pool->PooledObjects.size(), 4u);
  EXPECT_EQ(pool->PooledObjects.back().get(), fourth);
}

TEST_F(ObjectPoolTest, ACopyThatFinishedIsTheFirstHandedOutAgain) {
  ObjectPoolBehaviour* pool = LoadPool(false);
  for (int i = 0; i < 3; ++i) Take(pool);
  // Freeing the middle copy shows that the search looks for an inactive one and does not simply
  // carry on after the last one taken.
  pool->PooledObjects[1]->SetActive(false);  // its particles ended
  EXPECT_EQ(Take(pool), pool->PooledObjects[1].get());
}

}  // namespace
}  // namespace ws
