// What the C++20 library of Debian's emscripten lacks and the game uses.  Included before
// every game source of the browser build (and nowhere else).
#pragma once
#ifdef __cplusplus
#include <memory>
#include <algorithm>
#include <functional>
#include <iterator>
#include <type_traits>

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
namespace std {
template <class T>
    requires(!is_array_v<T>)
unique_ptr<T> make_unique_for_overwrite() {
    return unique_ptr<T>(new T);
}
template <class T>
    requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}
template <class T>
    requires(!is_array_v<T>)
shared_ptr<T> make_shared_for_overwrite() {
    return shared_ptr<T>(new T);
}
template <class T>
    requires is_unbounded_array_v<T>
shared_ptr<T> make_shared_for_overwrite(size_t n) {
    return shared_ptr<T>(new remove_extent_t<T>[n]);
}
}  // namespace std
#endif

// std::ranges::any_of over a whole range, with a member pointer or a callable.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std::ranges {
template <class R, class Pred>
bool any_of(R&& r, Pred pred) {
    for (auto&& x : r)
        if (std::invoke(pred, x)) return true;
    return false;
}
}  // namespace std::ranges
#endif
#endif
