/*
 * Turns argv into a CommandLine through CLI11 and produces the help and version texts. The options
 * are described once, in describeOptions, and each is bound by reference to the caller's struct,
 * so parsing writes the fields directly and the help text comes from the same list. Single values
 * are checked in the option callbacks; rules that span several options wait until parsing has
 * finished. A refused value travels as an exception to parseCommandLine, which turns it into false
 * and a message.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>

namespace gravelurk {

namespace {

// These limits feed both parseLevel and the refusal message of --play, but the option's help text
// spells the ranges out and has to be changed along with them.
constexpr int kChapters = 5;
constexpr int kLevelsPerChapter = 10;

// Thrown from an option's callback so CLI11 stops at the first unusable value; the message is
// the player's, whole.
CLI::ValidationError refusal(const std::string& message) {
    return CLI::ValidationError(message);
}

// Accepts the text only if the number uses all of it: "12x" leaves rest short of end, and an empty
// or overflowing text sets failure. `out` is written only on success, so a refused value leaves
// the field as it was.
bool parseInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, failure] = std::from_chars(text.data(), end, value);
    if (failure != std::errc() || rest != end || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

bool isLanguageCode(const std::string& code) {
    // The casts are needed because std::islower is undefined for negative values, which a plain
    // char can hold for bytes outside ASCII.
    return code.size() == 2 && std::islower(static_cast<unsigned char>(code[0])) &&
           std::islower(static_cast<unsigned char>(code[1]));
}

// A scheme the HTTP worker speaks and a host after it.
bool isServerAddress(const std::string& url) {
    for (const std::string scheme : {"http://", "https://"}) {
        if (url.starts_with(scheme) && url.size() > scheme.size() && url[scheme.size()] != '/') {
            return true;
        }
    }
    return false;
}

// "C-L", both counted from 1.
bool parseLevel(const std::string& text, CommandLine& out) {
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        return false;
    }
    // "2-5" splits into "2" and "5". Only the first dash separates, so "2--5" hands "-5" to the
    // level and fails its range. The chapter is stored before the level is read: "2-11" returns
    // false with playChapter already 2.
    return parseInt(text.substr(0, dash), 1, kChapters, out.playChapter) &&
           parseInt(text.substr(dash + 1), 1, kLevelsPerChapter, out.playLevel);
}

// An option with one value, read by `read`, which throws refusal() for a value it cannot use.
// A missing value reaches `read` as an empty text, so each option words its own complaint the
// same way whether the value is absent or wrong.
CLI::Option* addValue(CLI::App& app, const std::string& name, const std::string& valueName,
                      const std::string& description,
                      std::function<void(const std::string&)> read) {
    // TakeLast lets an option be repeated, the last value winning: --width 800 --width 900 gives
    // 900.
    return app.add_option_function<std::string>(name, std::move(read), description)
        ->type_name(valueName)
        ->expected(0, 1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

void addNumber(CLI::App& app, const std::string& name, int& field, int low, int high,
               const std::string& description) {
    // The callback runs inside app.parse, long after addNumber has returned, so the name and
    // limits are captured by value. The field is captured by reference and has to outlive the
    // parse.
    addValue(app, name, "N", description, [&field, name, low, high](const std::string& text) {
        if (!parseInt(text, low, high, field)) {
            throw refusal(name + " needs a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high));
        }
    });
}

void addText(CLI::App& app, const std::string& name, const std::string& valueName,
             std::string& field, const std::string& description) {
    addValue(app, name, valueName, description, [&field, name](const std::string& text) {
        // An explicitly empty value is refused like a missing one, so an empty field can go on
        // meaning that the option was not given.
        if (text.empty()) {
            throw refusal(name + " needs a value");
        }
        field = text;
    });
}

void addFlag(CLI::App& app, const std::string& name, bool& field, const std::string& description) {
    app.add_flag(name, field, description);
}

// Every option gravelurk reads; a new option is one line here in the style of its neighbours.
void describeOptions(CLI::App& app, CommandLine& out) {
    addFlag(app, "--version", out.version, "print the program's name and version, then exit");
    addFlag(app, "--self-check", out.selfCheck,
            "check the engine core without opening a window, then exit");
    addNumber(app, "--width", out.width, 64, 16384,
              "window width in window coordinates (default 960)");
    addNumber(app, "--height", out.height, 64, 16384,
              "window height in window coordinates (default 640)");
    addFlag(app, "--fullscreen", out.fullscreen, "fill the screen");
    addFlag(app, "--software", out.softwareRenderer, "draw with SDL's software renderer");
    addText(app, "--resources", "DIR", out.resourceDir,
            "the folder of the game's art, sounds and fonts");
    addText(app, "--data", "DIR", out.dataDir,
            "the writable folder for settings and caches (default ~/.local/share/gravelurk)");
    addText(app, "--server", "URL", out.serverURL,
            "the game server's address, as in http://127.0.0.1:8260/ (default: the build's)");
    addText(app, "--lang", "CODE", out.language,
            "play in this language (en, ja, zh, ko, ...) whatever the locale");
    addText(app, "--profile", "FILE", out.profilePath,
            "the Facebook, WeChat and offer-wall stand-in of this desktop player (a JSON file; "
            "without one they answer as not logged in)");
    // The lower limit of 1 keeps 0 free to mean "not given", which checkCombinations relies on.
    addNumber(app, "--frames", out.frames, 1, 100000000, "stop after N frames");
    addText(app, "--screenshot", "FILE.png", out.screenshotPath,
            "write the last frame as PNG (with --frames; without a display SDL's dummy video "
            "driver is used)");
    addText(app, "--stats", "FILE", out.statsPath,
            "write each frame's statistics (the F3 overlay's figures) to FILE as CSV");
    addFlag(app, "--demo", out.demo,
            "open the engine demo instead of the game (a zombie, labels, menus, particles)");
    addFlag(app, "--headless", out.headless,
            "no window: exact 1/60 s steps as fast as the logic runs (with --frames; only the "
            "--screenshot frame is drawn)");
    // One value fills two fields here, so the option reads its text itself instead of going
    // through addNumber or addText.
    addValue(app, "--play", "C-L", "open level L of chapter C at once (chapters 1-5, levels 1-10)",
             [&out](const std::string& text) {
                 if (!parseLevel(text, out)) {
                     throw refusal("--play needs a chapter from 1 to " + std::to_string(kChapters) +
                                   " and a level from 1 to " + std::to_string(kLevelsPerChapter) +
                                   ", as in 2-5");
                 }
             });
    addFlag(app, "--autoplay", out.autoplay, "with --play: a bot plays the level by touch");
}

// Rules between options, checked once every option has its value.
bool checkCombinations(const CommandLine& out, std::string& error) {
    // The first broken rule wins, so the player sees one message at a time. Only the form of a
    // language code is tested: any two lower-case letters pass.
    if (!out.language.empty() && !isLanguageCode(out.language)) {
        error = "--lang needs a two-letter language code such as en or ja, not " + out.language;
    } else if (!out.serverURL.empty() && !isServerAddress(out.serverURL)) {
        error = "--server needs an http:// or https:// address, not " + out.serverURL;
    } else if (!out.screenshotPath.empty() && out.frames == 0) {
        error = "--screenshot needs --frames";
    } else if (out.autoplay && out.playChapter == 0) {
        error = "--autoplay needs --play";
    } else if (out.headless && out.frames == 0) {
        error = "--headless needs --frames";
    }
    // The message doubles as the result, so `error` has to be empty on entry.
    return error.empty();
}

void describeProgram(CLI::App& app) {
    // Set by hand because commandLineUsage asks for the help text without parsing and so has no
    // argv to take a name from.
    app.name("gravelurk");
    app.description("A touch-screen zombie shooter.");
    app.set_help_flag("-h,--help", "show this text");
    // Left over words are reported by name rather than in CLI11's own list.
    app.allow_extras();
}

}  // namespace

bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error) {
    CLI::App app;
    describeProgram(app);
    describeOptions(app, out);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler must stay first; otherwise --help
        // would end up as an error. Returning here also skips the checks below.
        out.help = true;
        return true;
    } catch (const CLI::ParseError& failure) {
        // This is either the text given to refusal() or CLI11's own complaint.
        error = failure.what();
        return false;
    }
    // allow_extras makes CLI11 collect unknown words instead of throwing, so they have to be
    // turned down here. Only the first is named, and it is reported even next to --version.
    if (!app.remaining().empty()) {
        error = "unknown argument " + app.remaining().front();
        return false;
    }
    // --version together with --headless but no --frames still succeeds, because the rules between
    // options matter only for a run.
    if (out.help || out.version) {
        return true;
    }
    return checkCombinations(out, error);
}

std::string commandLineUsage() {
    CLI::App app;
    // The option bindings need a struct to refer to; nothing is parsed, so it is never filled.
    CommandLine unused;
    describeProgram(app);
    describeOptions(app, unused);
    return app.help();
}

std::string commandLineVersion() {
    return std::string("gravelurk ") + GRAVELURK_VERSION;
}

}  // namespace gravelurk
