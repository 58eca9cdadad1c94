#pragma once
// A move-only callable that keeps what it calls inside itself when that fits in `Bytes`
// (lambdas that capture a few handles, pointers and values), and on the heap only beyond
// that. std::function keeps no more than two pointers inline, so a callback that captures
// one weak handle allocates each time it is made; callbacks made every frame use this.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

template <class Signature, std::size_t Bytes = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Bytes>
class InlineFunction<R(Args...), Bytes> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, InlineFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    InlineFunction(F&& f) {  // NOLINT: converts like std::function
        using Stored = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored> ||
                      requires { static_cast<bool>(f); }) {
            if (!static_cast<bool>(f)) return;  // an empty function or a null pointer: empty
        }
        if constexpr (kInline<Stored>) {
            ::new (static_cast<void*>(_storage)) Stored(std::forward<F>(f));
            _ops = &kOps<Stored, true>;
        } else {
            *reinterpret_cast<Stored**>(_storage) = new Stored(std::forward<F>(f));
            _ops = &kOps<Stored, false>;
        }
    }

    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }

    R operator()(Args... args) const {
        if (!_ops) throw std::bad_function_call();
        return _ops->call(const_cast<std::byte*>(_storage), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(std::byte*, Args&&...);
        void (*move)(std::byte* from, std::byte* to) noexcept;
        void (*destroy)(std::byte*) noexcept;
    };

    template <class F>
    static constexpr bool kInline = sizeof(F) <= Bytes && alignof(F) <= alignof(std::max_align_t) &&
                                    std::is_nothrow_move_constructible_v<F>;

    template <class F, bool Inline>
    static F& Get(std::byte* storage) {
        if constexpr (Inline)
            return *std::launder(reinterpret_cast<F*>(storage));
        else
            return **reinterpret_cast<F**>(storage);
    }

    template <class F, bool Inline>
    static constexpr Ops kOps{
        [](std::byte* s, Args&&... args) -> R { return std::invoke(Get<F, Inline>(s), std::forward<Args>(args)...); },
        [](std::byte* from, std::byte* to) noexcept {
            if constexpr (Inline) {
                ::new (static_cast<void*>(to)) F(std::move(Get<F, true>(from)));
                Get<F, true>(from).~F();
            } else {
                *reinterpret_cast<F**>(to) = *reinterpret_cast<F**>(from);
            }
        },
        [](std::byte* s) noexcept {
            if constexpr (Inline)
                Get<F, true>(s).~F();
            else
                delete *reinterpret_cast<F**>(s);
        },
    };

    void MoveFrom(InlineFunction& other) noexcept {
        if (!other._ops) return;
        other._ops->move(other._storage, _storage);
        _ops = std::exchange(other._ops, nullptr);
    }

    void Reset() noexcept {
        if (const Ops* ops = std::exchange(_ops, nullptr)) ops->destroy(_storage);
    }

    alignas(std::max_align_t) std::byte _storage[Bytes < sizeof(void*) ? sizeof(void*) : Bytes];
    const Ops* _ops = nullptr;
};

}  // namespace eng
