#include "screens/CategoryTitle.h"

#include "content/ReadXML.h"
#include "screens/cat_selection.h"

void CategoryTitle::start() {
    // Category 0 means none opened yet in this run, which the level buttons play as 1.
    const std::int32_t cat = cat_selection::cat_no == 0 ? 1 : cat_selection::cat_no;
    if (auto name = ReadXML::instance.get("ReadXML.instance").GetCategoryName(cat))
        label.get("CategoryTitle.label").text = *name;
}
