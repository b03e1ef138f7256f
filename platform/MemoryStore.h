#pragma once
#include <map>
#include <string>
#include <variant>

#include "platform/Store.h"

namespace platform {

// The store kept in memory only; save() counts calls so tests can check that writers save.
// It also stands in when no saved store can be had, then telling the game it cannot save.
class MemoryStore : public Store {
public:
    explicit MemoryStore(SaveStatus status = SaveStatus::Saving) : status_(status) {}

    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    std::int32_t getInt(const std::string& key) const override;
    void setInt(const std::string& key, std::int32_t value) override { values_[key] = value; ++unsaved_; }
    std::string getString(const std::string& key) const override;
    void setString(const std::string& key, const std::string& value) override {
        values_[key] = value;
        ++unsaved_;
    }
    void save() override {
        ++saves_;
        unsaved_ = 0;
    }
    SaveStatus saveStatus() const override { return status_; }

    int saves() const { return saves_; }
    // Writes since the last save.
    int unsaved() const { return unsaved_; }
    void clear() { values_.clear(); }
    // What saveStatus() reports, for tests of the game's notice.
    void setSaveStatus(SaveStatus status) { status_ = status; }

private:
    std::map<std::string, std::variant<std::int32_t, std::string>> values_;
    SaveStatus status_;
    int saves_ = 0;
    int unsaved_ = 0;
};

}  // namespace platform
