#pragma once

#include "src/core/Singleton.h"

namespace API::Ads {

/// The game's ad manager: the single place the game asks for rewarded videos, interstitials,
/// banners and app-open ads. Its existence is what lets the game offer ads at all.
class AdManager : public BrivoExtension::Common::Singleton<AdManager> {
public:
    bool needDontDestroy = true;
};

} // namespace API::Ads
