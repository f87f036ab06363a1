#pragma once

#include "src/ui/play/MarinerBagUI.h"

/// The collection store's panel: rows only.
class UnlimitedBagUI : public MarinerBagUI {
protected:
    void OnInit() override;
};
