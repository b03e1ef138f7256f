/*
 * Parses the daily text once, at construction, and refuses a pool without levels; each load then
 * takes its level from that kept parse through LevelFile's loader.
 */
#include "content/DailyPool.h"

#include <stdexcept>
#include <string>

#include "common/Decimal.h"
#include "content/LevelDocument.h"
#include "content/LevelFile.h"

namespace content {

DailyPool::DailyPool(engine::TextResource text) : text_(std::move(text)) {
    if (!text_) throw std::invalid_argument("the daily pool has no text");
    document_ = std::make_unique<LevelDocument>(text_->text);
    // The document stores a parse error instead of throwing it, so it is asked here, before a
    // lookup could report a missing element instead.
    document_->requireWellFormed();
    const auto& data = document_->dataOf(kCategory);
    if (data.empty()) throw std::runtime_error("the daily pool has no //LoadData/Cat_1/DATA");
    const pugi::xml_attribute total = data.front().attribute("TOTAL");
    if (!total) throw std::runtime_error("the daily pool's //LoadData/Cat_1/DATA has no \"TOTAL\"");
    count_ = common::parseDecimal(total.value(), "\"TOTAL\" of the daily pool");
    if (count_ < 1) throw std::runtime_error("the daily pool holds no level (TOTAL " + std::to_string(count_) + ")");
}

// Defined here because the unique_ptr needs the complete LevelDocument to delete it.
DailyPool::~DailyPool() = default;

void DailyPool::load(engine::World& world, std::int32_t level) const {
    if (level < 1 || level > count_)
        throw std::out_of_range("the daily pool has levels 1 to " + std::to_string(count_) + ", not " +
                                std::to_string(level));
    // Unlike loadLevel, this leaves DailyChoice::playing as it is.
    LevelFile::loadLevelOf(world, *document_, kCategory, level);
}

}  // namespace content
