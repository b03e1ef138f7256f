/*
 * Reads typed values from the in-memory map; a missing key and a value of the other type both give
 * 0 or an empty text.
 */
#include "platform/MemoryStore.h"

namespace platform {

std::int32_t MemoryStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return 0;
}

std::string MemoryStore::getString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return {};
}

}  // namespace platform
