#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Whether the player's progress reaches the disk, so that the game can say when it does not.
enum class SaveStatus {
    Saving,    // every change is saved when the game saves
    Pending,   // a save failed (a full disk, a lock): its changes wait and are tried again
    ReadOnly,  // nothing can be saved this run (a read-only or newer store, or none at all)
};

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

    virtual SaveStatus saveStatus() const = 0;
    // The frame's save point, with a clock in seconds: changes whose save failed are written
    // again at the first call after the failure, then every few seconds while they wait.
    virtual void savePoint(double /*seconds*/) {}
    // The last try before the program ends, whatever the time.
    virtual void saveAtQuit() {}
};

}  // namespace platform
