// The weapon grades file comes with the content and may come from a download; any bytes must be
// refused with a message or give a catalogue in which every stored grade, however odd, finds a
// row, a price and a weapon table.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Classes/WeaponCatalog.h"
#include "Classes/WeaponTable.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/PlistReader.h"

namespace {

// Every weapon at the same stored grade.
class SameGrade : public IntegerPreferences {
public:
    explicit SameGrade(int grade) : grade_(grade) {}
    int getIntegerForKey(const std::string&, int) const override { return grade_; }
    void setIntegerForKey(const std::string&, int) override {}

private:
    int grade_;
};

void checkCatalog(const WeaponCatalog& catalog) {
    for (int stored : {INT_MIN, -1, 0, 1, 2, 7, INT_MAX}) {
        for (int index = 0; index < kWeaponCount; ++index) {
            const auto weapon = static_cast<KZTypeWeapon>(index);
            const int grade = catalog.effectiveGrade(weapon, stored);
            if (catalog.rowCount(weapon) < 1 || grade < 0 || grade > catalog.topGrade(weapon)) {
                std::abort();
            }
            const WeaponPrice price = catalog.price(weapon, stored);
            if (price.upgradeOffered != (grade < catalog.topGrade(weapon))) {
                std::abort();
            }
        }
        WeaponTable table = WeaponTable::InitWeaponData(catalog, SameGrade(stored));
        for (int index = 0; index < kWeaponCount; ++index) {
            table.ChangeWeapon(static_cast<KZTypeWeapon>(index));
            if (table.shotTemplate.bulletCount < 0) {
                std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture quiet;
    {
        const std::string_view document(reinterpret_cast<const char*>(data), size);
        const auto result = WeaponCatalog::read(engine::PlistReader::dictionaryWithData(document),
                                                WeaponCatalog::kFileName);
        if (result.ok() == !result.error.empty()) {
            std::abort();
        }
        if (result.ok()) {
            checkCatalog(*result.value);
        }
    }
    engine::AutoreleasePool::current().drain();
    return 0;
}
