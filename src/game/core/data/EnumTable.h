#pragma once
// Names of the game's enumerations as data.
//
// Stored keys, analytics values and designer data files name enumeration members by
// their exact member name ("Slot_12", "Experince", "panel_open"). Each enumeration is
// written once as an X-macro list of (member, value) pairs; KORVANE_ENUM turns that list
// into a 32-bit enum class and a constexpr table, so the names can never drift from the
// members. ToString and TryParse work on any enumeration that has a table.
//
//   #define KORVANE_AUDIO_TYPE_MEMBERS(X) X(SFX, 0) X(Music, 1)
//   KORVANE_ENUM(AudioType, KORVANE_AUDIO_TYPE_MEMBERS)      // inside namespace Korvane
//
// An enumeration that lives in a nested namespace declares its enum there with
// KORVANE_ENUM_MEMBER and adds its table in namespace Korvane with KORVANE_ENUM_TABLE.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace Korvane {

template <class E>
struct EnumEntry {
    E Value;
    std::string_view Name;
};

// Specialised once per enumeration (by the macros below) with a static constexpr array
// `Entries` of EnumEntry<E>, in declaration order.
template <class E>
struct EnumTable;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTable<E>::Entries; };

// Every member of E with its name, in declaration order.
template <NamedEnum E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
    return EnumTable<E>::Entries;
}

// The member name of `value`; an empty view for a value that names no member.
template <NamedEnum E>
constexpr std::string_view ToString(E value) {
    constexpr auto entries = EnumEntries<E>();
    const auto raw = static_cast<std::underlying_type_t<E>>(value);
    // Most tables start at 0 without gaps, so the member usually sits at its own index.
    if (raw >= 0 && static_cast<std::size_t>(raw) < entries.size() && entries[static_cast<std::size_t>(raw)].Value == value)
        return entries[static_cast<std::size_t>(raw)].Name;
    for (const auto& entry : entries)
        if (entry.Value == value) return entry.Name;
    return {};
}

// Reads an exact, case-sensitive member name. On success writes `out` and returns true;
// otherwise leaves `out` untouched and returns false.
template <NamedEnum E>
constexpr bool TryParse(std::string_view text, E& out) {
    for (const auto& entry : EnumEntries<E>()) {
        if (entry.Name == text) {
            out = entry.Value;
            return true;
        }
    }
    return false;
}

}  // namespace Korvane

#define KORVANE_ENUM_MEMBER(name, value) name = value,
#define KORVANE_ENUM_ENTRY_(name, value) ::Korvane::EnumEntry<EnumType>{EnumType::name, #name},

// The name table of an enumeration declared elsewhere; use at namespace Korvane scope.
#define KORVANE_ENUM_TABLE(Type, MEMBERS)                                    \
    template <>                                                              \
    struct EnumTable<Type> {                                                 \
        using EnumType = Type;                                               \
        static constexpr ::Korvane::EnumEntry<Type> Entries[] = {MEMBERS(KORVANE_ENUM_ENTRY_)}; \
    };

// A 32-bit enum class with its name table; use at namespace Korvane scope.
#define KORVANE_ENUM(Type, MEMBERS)                                          \
    enum class Type : std::int32_t { MEMBERS(KORVANE_ENUM_MEMBER) };         \
    KORVANE_ENUM_TABLE(Type, MEMBERS)
