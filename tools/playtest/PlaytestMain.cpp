// gravelurk-playtest: one level played by the autoplay bot for the playtest driver, as a player
// whose coins and grades live in a data folder of their own. Prints one line of results.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/BotSkill.h"
#include "Classes/EnginePreferences.h"
#include "Classes/GameContent.h"
#include "LevelPayment.h"
#include "LevelRun.h"
#include "WeaponShop.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "support/store/SHStoredKeys.h"

namespace {

// What a new player starts with, as the game gives it.
constexpr int kNewPlayerCoins = 500;

// The defaults hold for options left out of the command line; level and data have none because
// they are required.
struct Options {
    std::string level;
    std::uint32_t seed = 1;
    std::string skill = "casual";
    std::vector<std::string> resources = {GRAVELURK_DEFAULT_RESOURCES_DIR};
    std::string data;
    bool shop = false;
};

// Fills chapter and level with the numbers as typed, counted from 1. They may be written even when
// the answer is false, so use them only after true.
bool parseLevel(const std::string& text, int& chapter, int& level) {
    char tail = 0;
    // The extra %c catches trailing text: "3-5" converts two items and passes, "3-5x" converts
    // three and "3" only one, so both are refused.
    return std::sscanf(text.c_str(), "%d-%d%c", &chapter, &level, &tail) == 2 && chapter >= 1 &&
           chapter <= 5 && level >= 1 && level <= 10;
}

std::string gradesText(const std::array<int, 4>& grades) {
    return std::to_string(grades[0]) + "," + std::to_string(grades[1]) + "," +
           std::to_string(grades[2]) + "," + std::to_string(grades[3]);
}

// Writes tab-separated key=value fields on one line. The problem comes last because it is free
// text, and it is empty after a win.
void printResult(const Options& options, const LevelOutcome& outcome, int coins,
                 const std::array<int, 4>& grades) {
    std::printf(
        "level=%s\tskill=%s\tseed=%u\twon=%d\thero_hp=%d\thero_max_hp=%d\tseconds=%.2f\t"
        "gold=%d\tcoins=%d\tgrades=%s\tzombies=%d\tkilled=%d\tgrenades=%d\trockets=%d\t"
        "problem=%s\n",
        options.level.c_str(), options.skill.c_str(), options.seed, outcome.won ? 1 : 0,
        outcome.heroHp, outcome.heroMaxHp, outcome.seconds, outcome.goldEarned, coins,
        gradesText(grades).c_str(), outcome.zombies, outcome.killed, outcome.grenadesFired,
        outcome.rocketsFired, outcome.problem.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Plays one level with the autoplay bot, without drawing, and prints the result"};
    app.add_option("--level", options.level, "chapter-level as the player counts, e.g. 3-5")
        ->required();
    app.add_option("--seed", options.seed, "draws the level's shuffle and the bot's slips");
    app.add_option("--skill", options.skill, "sharp, casual or skilled")
        ->check(CLI::IsMember({"sharp", "casual", "skilled"}));
    app.add_option("--resources", options.resources,
                   "folders the game's files are looked for in, first to last (repeatable; "
                   "default the built resources)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--data", options.data, "the player's folder: preferences with coins, grades")
        ->required();
    app.add_flag("--shop", options.shop,
                 "before playing, spend the coins on the upgrades the economy plans");
    // This macro returns from main by itself, both for arguments that don't parse and for --help.
    CLI11_PARSE(app, argc, argv);

    int chapter = 0;
    int level = 0;
    if (!parseLevel(options.level, chapter, level)) {
        std::fprintf(stderr,
                     "gravelurk-playtest: --level wants C-L with C 1-5 and L 1-10, not %s\n",
                     options.level.c_str());
        // Status 2 means that the command line or the data folder was unusable; status 1 below
        // means that the game's data or the level could not be opened.
        return 2;
    }
    BotSkill skill;
    // The check on --skill has already limited the name to the three listed.
    BotSkill::named(options.skill, skill);
    std::error_code made;
    // With the error code passed in, a failure is reported below instead of thrown; a folder that
    // already exists is no error.
    std::filesystem::create_directories(options.data, made);
    if (made) {
        std::fprintf(stderr, "gravelurk-playtest: cannot make %s: %s\n", options.data.c_str(),
                     made.message().c_str());
        return 2;
    }

    // Stands before the engine calls so that objects they autorelease have a pool to go to.
    engine::AutoreleasePool pool;
    // The game's complaints about pictures it cannot show do not matter without a screen.
    engine::LogCapture quiet;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setPopupNotify(false);
    // Both paths must be set before the catalogue and the preferences are read, since those go
    // through the engine's files.
    files->setSearchPaths(options.resources);
    files->setWritablePath(std::filesystem::absolute(options.data).string() + "/");

    const LoadResult<WeaponCatalog> catalog = GameContent::readWeaponCatalog();
    if (!catalog.ok()) {
        std::fprintf(stderr, "gravelurk-playtest: %s\n", catalog.error.c_str());
        return 1;
    }
    EnginePreferences preferences;
    const WeaponShop shop(*catalog.value);
    if (options.shop) {
        // Shopping comes before the grades are read and the level is launched, so the bot plays
        // with what was just bought.
        shop.buyWhatTheCoinsAllow(preferences, kNewPlayerCoins);
    }
    // Taken before play, so the printed grades are the ones the level was played with.
    const std::array<int, 4> grades = shop.shownGrades(preferences);
    // The player counts from 1 and LevelRun from 0: "3-5" becomes chapter 2, level 4.
    const LevelOutcome outcome = LevelRun::play(chapter - 1, level - 1, skill, options.seed);
    // Only a level that never started ends here, unpaid. A lost one is still paid, printed and
    // ended with status 0.
    if (!outcome.opened) {
        std::fprintf(stderr, "gravelurk-playtest: %s\n", outcome.problem.c_str());
        return 1;
    }
    // Paid before printing, so the coins in the result include this level's reward.
    LevelPayment::settle(outcome, preferences, kNewPlayerCoins);
    printResult(options, outcome,
                preferences.getIntegerForKey(SHStoredKeys::kCoins, kNewPlayerCoins), grades);
    return 0;
}
