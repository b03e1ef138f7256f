#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

// The player's place at a glance on the category sheet: on each open category's card, how
// many of its levels are done ("12 done") and a tick once all are. Drawn whenever the sheet
// shows, and again while it shows when the ledger or the unlocked categories change.
class CategoryPlaces : public engine::Component {
public:
    engine::ObjectRef grid;  // the cards, named by category number

    void update() override;

private:
    void refresh();
    std::string seen_;  // the ledger and flags the cards show
};
