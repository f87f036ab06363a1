#pragma once

#include "engine/ui/Text.h"
#include "src/ui/play/MarinerBagUI.h"

/// The main bag's panel: rows plus "count/capacity".
class LimitedBagUI : public MarinerBagUI {
public:
    engine::Ref<engine::Text> quantitiesText;
    int fishCount = 0;
    int capacity = 0;

    void ShowCount();

protected:
    void OnInit() override;
};
