/*
 * Counts up from one shared atomic, so concurrent callers get distinct numbers.
 */
#include "engine/core/type_index.h"

#include <atomic>

namespace engine::detail {

std::size_t NextTypeIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

}  // namespace engine::detail
