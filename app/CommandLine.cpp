#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace gravelurk {

const char kUsage[] =
    "Usage: gravelurk [options]\n"
    "  --help                 show this text\n"
    "  --self-check           check the engine core without opening a window, then exit\n"
    "  --width N, --height N  window size in window coordinates (default 960 x 640)\n"
    "  --fullscreen           fill the screen\n"
    "  --software             draw with SDL's software renderer\n"
    "  --resources DIR        the folder of the game's art, sounds and fonts\n"
    "  --data DIR             the writable folder for settings and caches\n"
    "                         (default ~/.local/share/gravelurk)\n"
    "  --lang CODE            play in this language (en, ja, zh, ko, ...) whatever the locale\n"
    "  --frames N             stop after N frames\n"
    "  --screenshot FILE.png  write the last frame as PNG (with --frames; without a display\n"
    "                         SDL's dummy video driver is used)\n"
    "  --headless             no window: exact 1/60 s steps drawn in memory (with --screenshot)\n"
    "  --play C-L             open level L of chapter C at once (chapters 1-5, levels 1-10)\n"
    "  --autoplay             with --play: a bot plays the level by touch\n";

namespace {

bool parseInt(const char* text, int low, int high, int& out) {
    const char* end = text + std::strlen(text);
    int value = 0;
    const auto [rest, failure] = std::from_chars(text, end, value);
    if (failure != std::errc() || rest != end || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

bool isLanguageCode(const std::string& code) {
    return code.size() == 2 && std::islower(static_cast<unsigned char>(code[0])) &&
           std::islower(static_cast<unsigned char>(code[1]));
}

constexpr int kChapters = 5;
constexpr int kLevelsPerChapter = 10;

// "C-L", both counted from 1.
bool parseLevel(const std::string& text, CommandLine& out) {
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        return false;
    }
    return parseInt(text.substr(0, dash).c_str(), 1, kChapters, out.playChapter) &&
           parseInt(text.substr(dash + 1).c_str(), 1, kLevelsPerChapter, out.playLevel);
}

}  // namespace

bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error) {
    struct Flag {
        const char* name;
        bool CommandLine::*field;
    };
    const Flag flags[] = {
        {"--help", &CommandLine::help},         {"--self-check", &CommandLine::selfCheck},
        {"--headless", &CommandLine::headless}, {"--fullscreen", &CommandLine::fullscreen},
        {"--autoplay", &CommandLine::autoplay}, {"--software", &CommandLine::softwareRenderer}};
    struct Number {
        const char* name;
        int CommandLine::*field;
        int low, high;
    };
    const Number numbers[] = {{"--width", &CommandLine::width, 64, 16384},
                              {"--height", &CommandLine::height, 64, 16384},
                              {"--frames", &CommandLine::frames, 1, 100000000}};
    struct Text {
        const char* name;
        std::string CommandLine::*field;
    };
    const Text texts[] = {{"--screenshot", &CommandLine::screenshotPath},
                          {"--resources", &CommandLine::resourceDir},
                          {"--data", &CommandLine::dataDir},
                          {"--lang", &CommandLine::language}};

    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        bool known = false;
        for (const Flag& flag : flags) {
            if (argument == flag.name) {
                out.*flag.field = true;
                known = true;
            }
        }
        for (const Number& number : numbers) {
            if (argument != number.name) {
                continue;
            }
            if (i + 1 >= argc ||
                !parseInt(argv[i + 1], number.low, number.high, out.*number.field)) {
                error = argument + " needs a whole number from " + std::to_string(number.low) +
                        " to " + std::to_string(number.high);
                return false;
            }
            ++i;
            known = true;
        }
        for (const Text& text : texts) {
            if (argument != text.name) {
                continue;
            }
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                error = argument + " needs a value";
                return false;
            }
            out.*text.field = argv[++i];
            known = true;
        }
        if (argument == "--play") {
            if (i + 1 >= argc || !parseLevel(argv[i + 1], out)) {
                error = "--play needs a chapter from 1 to " + std::to_string(kChapters) +
                        " and a level from 1 to " + std::to_string(kLevelsPerChapter) +
                        ", as in 2-5";
                return false;
            }
            ++i;
            known = true;
        }
        if (!known) {
            error = "unknown argument " + argument;
            return false;
        }
    }
    if (!out.language.empty() && !isLanguageCode(out.language)) {
        error = "--lang needs a two-letter language code such as en or ja, not " + out.language;
        return false;
    }
    if (!out.screenshotPath.empty() && out.frames == 0) {
        error = "--screenshot needs --frames";
        return false;
    }
    if (out.autoplay && out.playChapter == 0) {
        error = "--autoplay needs --play";
        return false;
    }
    if (out.headless && out.screenshotPath.empty()) {
        error = "--headless draws only for --screenshot";
        return false;
    }
    return true;
}

}  // namespace gravelurk
