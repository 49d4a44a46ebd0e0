// Hands freed memory back to the system.
#pragma once

#include <memory>

#include <malloc.h>

namespace nelm::Heap {

// For something made of very many small blocks, which the allocator would otherwise keep once it is gone.
template <typename T, typename... Arguments>
std::shared_ptr<T> makeLarge(Arguments&&... arguments) {
    return {new T(std::forward<Arguments>(arguments)...), [](T* object) {
                delete object;
                ::malloc_trim(0);
            }};
}

} // namespace nelm::Heap
