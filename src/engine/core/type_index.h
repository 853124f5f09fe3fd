#pragma once
// A small number per type, dense from 0, for tables indexed by type: the
// engine context's parts, the world's remembered searches. Numbers are
// handed out on first use, from any thread.

#include <cstddef>

namespace engine::detail {

std::size_t NextTypeIndex();

template <class T>
std::size_t TypeIndex() {
    static const std::size_t index = NextTypeIndex();
    return index;
}

}  // namespace engine::detail
