/*
 * Tests a pool that hands out components sitting on child objects copied from a template. A copy
 * counts as free while its object is inactive, and Get neither activates nor reserves what it
 * returns. The tests therefore take a copy by activating it and give it back by deactivating it.
 * The fixture builds the pool through a prefab, and frames are stepped only where a destroyed copy
 * has to be gone.
 */
#include <gtest/gtest.h>

#include <set>

#include "Core/HeadlessScene.h"
#include "Core/PoolObjects.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"

namespace Tolvar::Tests {
namespace {

class PoolItem : public Engine::Component {};
class PoolItemPool : public Core::PoolObjects<PoolItem> {};

Engine::Prefab ItemTemplate() {
    return Engine::Prefab{"PoolItem", [](Engine::GameObject* parent) {
                              Engine::GameObject* root = Engine::CreateGameObject("Item", parent);
                              root->AddComponent<PoolItem>();
                              return root;
                          }};
}

class PoolObjectsTest : public HeadlessScene {
  protected:
    // Built as a template, so the fields are set before the creation step fills the pool.
    PoolItemPool* MakePool(int size, Engine::Vec3 scale, Engine::Prefab item = ItemTemplate()) {
        PoolItemPool* made = nullptr;
        // The creation lambda captures the arguments and the result pointer by reference, so the
        // template must not outlive this call. Instantiate runs the lambda, which is how the
        // result pointer gets its value before it is returned.
        Engine::Prefab poolTemplate{"Pool", [&](Engine::GameObject* parent) {
                                        Engine::GameObject* root =
                                            Engine::CreateGameObject("Pool", parent);
                                        made = root->AddComponent<PoolItemPool>();
                                        made->itemTemplate = item;
                                        made->size = size;
                                        made->localScale = scale;
                                        return root;
                                    }};
        Engine::Instantiate(poolTemplate);
        return made;
    }
};

TEST_F(PoolObjectsTest, CreationMakesInactiveScaledChildren) {
    PoolItemPool* pool = MakePool(3, Engine::Vec3(0.5f, 0.5f, 1));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 3);
    const auto& children = pool->gameObject().Children();
    ASSERT_EQ(children.size(), 3u);
    for (Engine::GameObject* child : children) {
        EXPECT_FALSE(child->ActiveSelf());
        EXPECT_EQ(child->transform().LocalScale(), Engine::Vec3(0.5f, 0.5f, 1));
        EXPECT_NE(child->GetComponent<PoolItem>(), nullptr);
    }
}

TEST_F(PoolObjectsTest, GetReusesFreeCopiesAndGrowsWhenAllAreTaken) {
    PoolItemPool* pool = MakePool(3, Engine::Vec3::One());
    std::set<PoolItem*> taken;
    PoolItem* first = nullptr;
    for (int i = 0; i < 3; ++i) {
        PoolItem* item = pool->Get();
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->gameObject().ActiveSelf());
        // Activation is what marks the copy as taken. Without it the next Get would find the same
        // copy free again, and the set would hold fewer than three pointers.
        item->gameObject().SetActive(true);
        taken.insert(item);
        if (i == 0) first = item;
    }
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(pool->Count(), 3);

    // All three copies are active now, so Get has to make a fourth, which joins the pool as a
    // child like those made at creation.
    PoolItem* fourth = pool->Get();
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(taken.count(fourth), 0u);
    EXPECT_EQ(pool->Count(), 4);
    EXPECT_EQ(fourth->gameObject().Parent(), &pool->gameObject());
    fourth->gameObject().SetActive(true);

    // Deactivating is the whole return step: the next Get finds this copy again and the count
    // stays at 4.
    first->gameObject().SetActive(false);
    EXPECT_EQ(pool->Get(), first);
    EXPECT_EQ(pool->Count(), 4);
}

TEST_F(PoolObjectsTest, EmptyPoolMakesItsFirstCopyOnDemand) {
    PoolItemPool* pool = MakePool(0, Engine::Vec3::One());
    EXPECT_EQ(pool->Count(), 0);
    PoolItem* item = pool->Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_EQ(pool->Get(), item);  // still free: the caller never activated it
}

TEST_F(PoolObjectsTest, TemplateWithoutTheComponentGivesNullNotACrash) {
    Engine::Prefab bare{"Bare", [](Engine::GameObject* parent) {
                            return Engine::CreateGameObject("Bare", parent);
                        }};
    PoolItemPool* pool = MakePool(2, Engine::Vec3::One(), bare);
    // Both copies are made and counted although they lack the component, so Count does not tell
    // whether Get can deliver one.
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_EQ(pool->Get(), nullptr);
}

TEST_F(PoolObjectsTest, CopyDestroyedElsewhereIsPassedOver) {
    PoolItemPool* pool = MakePool(2, Engine::Vec3::One());
    PoolItem* first = pool->Get();
    Engine::Destroy(&first->gameObject());
    app->Step(Frame);
    // One of the two copies is still alive, so Get has something to return. The old pointer serves
    // only as an address in the comparison below and must not be dereferenced after the step.
    PoolItem* next = pool->Get();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
}

}  // namespace
}  // namespace Tolvar::Tests
