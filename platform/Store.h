#pragma once
#include <cstdint>
#include <string>

namespace platform {

// The saved key-value store. A key holds an integer or a text; a missing key reads as 0 or "".
// Changes are pending until save(), which makes them durable as one unit.
class Store {
public:
    virtual ~Store() = default;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual std::int32_t getInt(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual std::string getString(const std::string& key) const = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void save() = 0;
};

}  // namespace platform
