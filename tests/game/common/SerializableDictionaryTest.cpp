/*
 * Checks how the dictionary turns into its keys and values lists and back, and which inconsistent
 * lists or repeated keys raise SerializationError.
 */
#include <gtest/gtest.h>

#include "game/save/SavedDatas.h"

using Nimbo::SerializationError;

namespace {
class Scores : public Nimbo::SerializableDictionary<std::string, std::int32_t> {};
} // namespace

TEST(CommonSerializableDictionary, ListsFollowInsertionOrder)
{
    Scores d;
    d.Add("b", 2);
    d.Add("a", 1);
    d.Set("c", 3);
    // Writing to an existing key changes its value in place, so "b" stays first and the values
    // come out as 20, 1, 3.
    d["b"] = 20;
    d.OnBeforeSerialize();
    EXPECT_EQ(d.keys, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(d.values, (std::vector<std::int32_t>{20, 1, 3}));

    ASSERT_TRUE(d.Remove("a"));
    EXPECT_FALSE(d.Remove("a"));
    EXPECT_EQ(*d.Find("c"), 3);
    d.OnBeforeSerialize();
    EXPECT_EQ(d.keys, (std::vector<std::string>{"b", "c"}));

    Scores back;
    back.keys = {"a", "b"};
    back.values = {1, 2};
    back.OnAfterDeserialize();
    EXPECT_EQ(back.Count(), 2u);
    EXPECT_EQ(*back.Find("a"), 1);
    EXPECT_EQ(*back.Find("b"), 2);
}

TEST(CommonSerializableDictionary, MismatchedListsAndRepeatedKeysRaise)
{
    Nimbo::CurrenciesSaves d;
    d.keys = {"a", "b"};
    d.values = {1};
    try {
        d.OnAfterDeserialize();
        FAIL() << "no error";
    } catch (const SerializationError& e) {
        // The message carries the concrete class name, both list sizes and the type names String
        // and UInt64, so changing any of them breaks this exact comparison.
        EXPECT_STREQ(e.what(), "CurrenciesSaves: 2 keys and 1 values after deserialization. Something may not be "
                               "serializable. (String, UInt64)");
    }

    Nimbo::UnlockableDictionaryIndex_ClaimCount claims;
    claims.keys = {3, 3};
    claims.values = {1, 2};
    EXPECT_THROW(claims.OnAfterDeserialize(), SerializationError);
    // The key 4 is new and is accepted once; adding it again raises, whereas Set and operator[]
    // are the ways to overwrite.
    claims.Add(4, 1);
    EXPECT_THROW(claims.Add(4, 2), SerializationError);
}
