#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "engine/Resources.h"

namespace engine {
class TextLabel;
}

// The daily puzzle's end on the puzzle screen: solving today's pays 25 coins once (in the
// same save as the solved day) and opens the result panel with the streak and the month's
// calendar, the solved days ticked and today ringed. Its button goes home.
class DailyResult : public engine::Component {
public:
    engine::ObjectRef panel;
    engine::Ref<engine::TextLabel> streakText;
    engine::Ref<engine::TextLabel> monthText;
    engine::Ref<engine::TextLabel> noteText;
    engine::ObjectRef calendar;          // the days' grid, seven a row from Monday
    engine::TemplateRef dayTemplate;     // a day: its number (child 0) and tick (child 1)
    engine::PictureRef todayPicture;
    engine::ObjectRef coinsFrom;         // where the paid coins fly from

    // The last answer is in: records the day and pays when it is today's, then shows.
    void solved();
    void homeClicked();

    // "3-day streak", "January 2027": the panel's texts.
    static std::string streakLine(int days);
    static std::string monthLine(int year, int month);

private:
    bool homeTaken_ = false;
};
