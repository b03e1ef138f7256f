#pragma once
#include <memory>
#include <string>

#include "platform/Store.h"

namespace web {

// The saved store in the browser. Its SQLite file and write-ahead log live in the page's
// in-memory file system, filled from IndexedDB before the program starts; every save copies
// those two files back in one IndexedDB transaction of strict durability, begun before save()
// returns (transactions on one store complete in the order they began, so a later save is
// never overtaken by an earlier one). Reads and writes go to the store inside, unchanged.
class IndexedDbStore final : public platform::Store {
public:
    explicit IndexedDbStore(std::unique_ptr<platform::Store> inner) : inner_(std::move(inner)) {}

    bool hasKey(const std::string& key) const override { return inner_->hasKey(key); }
    std::int32_t getInt(const std::string& key) const override { return inner_->getInt(key); }
    void setInt(const std::string& key, std::int32_t value) override { inner_->setInt(key, value); }
    std::string getString(const std::string& key) const override { return inner_->getString(key); }
    void setString(const std::string& key, const std::string& value) override {
        inner_->setString(key, value);
    }
    void save() override;
    platform::SaveStatus saveStatus() const override { return inner_->saveStatus(); }
    void savePoint(double seconds) override;
    void saveAtQuit() override;

private:
    std::unique_ptr<platform::Store> inner_;
};

}  // namespace web
