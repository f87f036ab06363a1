// Saved values as a damaged or hand-edited save holds them, by key kind: the main bag's JSON,
// dates, vectors, and record JSON read through GetValue. The first byte picks the kind.
#include "FuzzSupport.h"

#include "engine/prefs/MemoryPreferenceStore.h"
#include "src/core/DateTimeExtension.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/data/AquariumConfigs.h"
#include "src/data/ListMarinerData.h"
#include "src/data/ListUpgradeDatas.h"
#include "src/data/LockedFeatureData.h"
#include "src/player/PlayerConst.h"
#include "src/player/bag/BagData.h"

#include <cmath>
#include <cstring>

using BrivoExtension::PreferenceStoreExtension;

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void Bag(std::string_view text, int capacity) {
    engine::Prefs().SetString(PlayerConst::MAIN_BAG_SAVE_KEY, std::string(text));
    // Three kinds exist; any other ID in the save names a creature that is gone.
    auto lookup = [](std::string_view id) -> std::shared_ptr<MarinerData> {
        if (id != "Clownfish" && id != "BlueTang" && id != "Starfish") return nullptr;
        auto d = std::make_shared<MarinerData>();
        d->ID = std::string(id);
        return d;
    };
    BagData bag(false, lookup);
    bag.SetCapacity(capacity);
    bag.SetSaveKeyAndLoad(PlayerConst::MAIN_BAG_SAVE_KEY);
    long long sum = 0;
    for (auto& e : bag.ValueList()) {
        Check(e && e->Quantity >= 0 && e->Quantity <= BagData::kMaxQuantity, "quantity in range");
        sum += e->Quantity;
    }
    Check(sum == bag.GetCount(), "count is the sum of the kinds");
    Check(bag.GetCount() >= 0 && (capacity <= 0 || bag.GetCount() <= capacity), "count within capacity");
    // What was read must survive a save and a second read unchanged.
    std::string saved = bag.ToJson();
    BagData again(false, lookup);
    again.SetCapacity(capacity);
    engine::Prefs().SetString("FUZZ_BAG_AGAIN", saved);
    again.SetSaveKeyAndLoad("FUZZ_BAG_AGAIN");
    Check(again.ToJson() == saved, "bag round trip");
    // Popping takes one unit each (and saves each time): a few hundred are enough to see it.
    const int before = bag.GetCount();
    int popped = 0;
    while (popped < 300 && bag.PopFirst())
        ++popped;
    Check(bag.GetCount() == before - popped, "each pop takes one unit");
    Check(popped == 300 || bag.GetCount() == 0, "pops until empty");
}

void Date(std::string_view text) {
    engine::Prefs().SetString("FUZZ_DATE", std::string(text));
    engine::DateTime fallback = engine::DateTime::FromParts(2024, 1, 1);
    engine::DateTime d = PreferenceStoreExtension::GetDateTime("FUZZ_DATE", fallback);
    // What the game does with a saved date: compare days, count seconds, print it.
    engine::DateTime now = engine::Calendar::UtcNow();
    (void)BrivoExtension::DateTimeExtension::IsDayAfter(now, d);
    (void)now.SecondsSince(d.ToUniversalTime());
    (void)d.ToLocalTime().ToIso();
    Check(d.Month() >= 1 && d.Month() <= 12 && d.Day() >= 1 && d.Day() <= 31, "calendar date");
}

void Vector(std::string_view bytes) {
    float f[3] = {0, 0, 0};
    std::memcpy(f, bytes.data(), std::min(bytes.size(), sizeof f));
    engine::Prefs().SetFloat("FUZZ_POS_x", f[0]);
    engine::Prefs().SetFloat("FUZZ_POS_y", f[1]);
    engine::Prefs().SetFloat("FUZZ_POS_z", f[2]);
    glm::vec3 v = PreferenceStoreExtension::GetVector3("FUZZ_POS", glm::vec3(1, 2, 3));
    (void)v;
}

template <class T> void Record(std::string_view text) {
    engine::Prefs().SetString("FUZZ_RECORD", std::string(text));
    T value = PreferenceStoreExtension::GetValue<T>("FUZZ_RECORD", T{});
    // A record read back must write and read again.
    PreferenceStoreExtension::SetValue("FUZZ_RECORD", value);
    (void)PreferenceStoreExtension::GetValue<T>("FUZZ_RECORD", T{});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    if (size < 2) return 0;
    engine::MemoryPreferenceStore store;
    engine::ScopedPreferenceStore installed(store);
    const std::uint8_t kind = data[0];
    const std::string_view rest = fuzz::AsText(data + 2, size - 2);
    switch (kind % 7) {
    case 0:
        Bag(rest, data[1] % 4 == 0 ? 0 : data[1]);
        break;
    case 1:
        Date(rest);
        break;
    case 2:
        Vector(rest);
        break;
    case 3:
        Record<ListUpgradeDatas>(rest);
        break;
    case 4:
        Record<AquariumConfigs>(rest);
        break;
    case 5:
        Record<ListMarinerData>(rest);
        break;
    case 6:
        Record<LockedFeatureData>(rest);
        break;
    }
    engine::AssetStore::Instance().Clear();
    return 0;
}
