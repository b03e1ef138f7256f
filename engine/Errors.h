#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Thrown when a handle whose target is gone (or never was) is used.
class MissingObject : public std::runtime_error {
public:
    explicit MissingObject(const std::string& what)
        : std::runtime_error("missing object: " + what) {}
};

// A screen design that cannot be built: names the file and the object.
class DesignError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
