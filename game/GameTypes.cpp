#include "game/GameTypes.h"

#include "content/ReadXML.h"
#include "engine/Registry.h"
#include "play/GamePlayController.h"
#include "progress/ExperienceHandler.h"
#include "screens/LVL_manager.h"
#include "screens/btnLogic.h"
#include "screens/cat_selection.h"
#include "screens/levelSelectionHandler.h"
#include "sound/SFXController.h"

void registerGameTypes(engine::Registry& r) {
    r.add<ReadXML>("ReadXML").field("xmlFile", &ReadXML::xmlFile);
    r.add<ExperienceHandler>("ExperienceHandler");
    r.add<SFXController>("SFXController");
    r.add<btnLogic>("btnLogic");
    r.add<cat_selection>("cat_selection");
    r.add<levelSelectionHandler>("levelSelectionHandler");
    r.add<LVL_manager>("LVL_manager");
    r.add<GamePlayController>("GamePlayController");
}
