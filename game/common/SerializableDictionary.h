#pragma once
// A dictionary that is stored as two parallel lists, keys and values. It keeps
// its pairs in insertion order so that the stored lists are stable.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Nimbo {

// Raised when stored data cannot be turned back into the game's records.
class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
// The unqualified name of a type, as the stored data's messages use it.
std::string ShortTypeName(const std::type_info& type);
std::string KeyForMessage(const std::string& key);

template <class T>
std::string SerializedTypeName()
{
    if constexpr (std::is_same_v<T, std::string>) return "String";
    else if constexpr (std::is_same_v<T, std::int32_t>) return "Int32";
    else if constexpr (std::is_same_v<T, std::uint32_t>) return "UInt32";
    else if constexpr (std::is_same_v<T, std::int64_t>) return "Int64";
    else if constexpr (std::is_same_v<T, std::uint64_t>) return "UInt64";
    else if constexpr (std::is_same_v<T, float>) return "Single";
    else if constexpr (std::is_same_v<T, bool>) return "Boolean";
    else return ShortTypeName(typeid(T));
}

template <class T>
std::string KeyText(const T& key)
{
    if constexpr (std::is_same_v<T, std::string>) return KeyForMessage(key);
    else if constexpr (std::is_enum_v<T>) return std::to_string(static_cast<long long>(key));
    else if constexpr (std::is_arithmetic_v<T>) return std::to_string(key);
    else return "?";
}
} // namespace detail

template <class TKey, class TValue>
class SerializableDictionary {
public:
    using Entry = std::pair<TKey, TValue>;

    std::vector<TKey> keys;
    std::vector<TValue> values;

    virtual ~SerializableDictionary() = default;

    void OnBeforeSerialize()
    {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : m_entries) {
            keys.push_back(k);
            values.push_back(v);
        }
    }

    // Rebuilds the pairs from the lists; mismatched lists or a repeated key
    // raise a SerializationError.
    void OnAfterDeserialize()
    {
        Clear();
        if (keys.size() != values.size()) {
            throw SerializationError(detail::ShortTypeName(typeid(*this)) + ": " + std::to_string(keys.size()) +
                " keys and " + std::to_string(values.size()) +
                " values after deserialization. Something may not be serializable. (" +
                detail::SerializedTypeName<TKey>() + ", " + detail::SerializedTypeName<TValue>() + ")");
        }
        for (std::size_t i = 0; i < keys.size(); ++i) Add(keys[i], values[i]);
    }

    // Raises a SerializationError when the key is present.
    void Add(const TKey& key, TValue value)
    {
        if (!TryAdd(key, std::move(value)))
            throw SerializationError(detail::ShortTypeName(typeid(*this)) +
                ": an item with the same key has already been added. Key: " + detail::KeyText(key));
    }
    bool TryAdd(const TKey& key, TValue value)
    {
        if (m_index.count(key)) return false;
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(key, std::move(value));
        return true;
    }
    // Adds or replaces.
    void Set(const TKey& key, TValue value)
    {
        if (TValue* v = Find(key)) *v = std::move(value);
        else TryAdd(key, std::move(value));
    }
    // The value, created with its default when absent.
    TValue& operator[](const TKey& key)
    {
        if (TValue* v = Find(key)) return *v;
        TryAdd(key, TValue{});
        return m_entries.back().second;
    }
    bool Remove(const TKey& key)
    {
        auto it = m_index.find(key);
        if (it == m_index.end()) return false;
        const std::size_t at = it->second;
        m_index.erase(it);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [k, i] : m_index)
            if (i > at) --i;
        return true;
    }
    TValue* Find(const TKey& key)
    {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    const TValue* Find(const TKey& key) const
    {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    bool ContainsKey(const TKey& key) const { return m_index.count(key) != 0; }
    std::size_t Count() const { return m_entries.size(); }
    void Clear()
    {
        m_entries.clear();
        m_index.clear();
    }

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<TKey, std::size_t> m_index;
};

} // namespace Nimbo
