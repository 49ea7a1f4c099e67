/*
 * Exercises the overlay list, the insertion sort and the shader property names with no GL context
 * at all. The overlay list outlives a test and holds plain pointers, so the first test takes out
 * each batch it added before the batches leave scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/InsertionSort.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderProperty.h"
#include "engine/gfx/SpriteBatch.h"

using namespace engine::gfx;

TEST(GfxFrameLists, OverlaysKeepTheirOrderThroughAddsAndRemovals)
{
    SpriteBatch a, b, c;
    // The number decides the place, lowest first, and equal numbers keep the order of adding: b
    // (0), then a and c (both 1).
    AddOverlay(&a, 1);
    AddOverlay(&b, 0);
    AddOverlay(&c, 1);
    EXPECT_EQ(Overlays(), (std::vector<SpriteBatch*>{&b, &a, &c}));
    RemoveOverlay(&a);
    EXPECT_EQ(Overlays(), (std::vector<SpriteBatch*>{&b, &c}));
    AddOverlay(&b, 2); // moves it
    EXPECT_EQ(Overlays(), (std::vector<SpriteBatch*>{&c, &b}));
    RemoveOverlay(&b);
    RemoveOverlay(&c);
    EXPECT_TRUE(Overlays().empty());
}

TEST(GfxFrameLists, InsertionSortKeepsTiesInTheirOrder)
{
    std::vector<std::pair<int, char>> v{{2, 'a'}, {1, 'b'}, {2, 'c'}, {0, 'd'}, {1, 'e'}};
    InsertionSort(v.begin(), v.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    EXPECT_EQ(v, (std::vector<std::pair<int, char>>{{0, 'd'}, {1, 'b'}, {1, 'e'}, {2, 'a'}, {2, 'c'}}));
    std::vector<int> none;
    InsertionSort(none.begin(), none.end(), [](int x, int y) { return x < y; });
    EXPECT_TRUE(none.empty());
}

TEST(GfxFrameLists, PropertyIdsAndGlobalsAreFoundByAnyViewOfTheName)
{
    const std::string longer = "Global_RampThreshold and more";
    // The view ends after 20 characters with no terminator there, so a lookup that read on to the
    // end of the string would find another name.
    const std::string_view name(longer.data(), 20);
    EXPECT_EQ(PropertyToID(name), PropertyToID("Global_RampThreshold"));
    EXPECT_EQ(PropertyName(PropertyToID(name)), "Global_RampThreshold");
    const int unset = PropertyToID("Global_NeverSetInThisTest");
    // Asking for an ID registers the name but gives the global no value.
    EXPECT_EQ(Shader::FindGlobal(unset), nullptr);
    Shader::SetGlobalFloat(name, 0.25f);
    ASSERT_NE(Shader::FindGlobal(PropertyToID(name)), nullptr);
    EXPECT_EQ(Shader::FindGlobal(PropertyToID(name))->x, 0.25f);
}
