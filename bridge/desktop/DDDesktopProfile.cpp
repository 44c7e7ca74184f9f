/*
 * Turns a JSON profile file into a DDDesktopProfile. load reads the file up to a size limit and
 * hands its text to parse, which checks the syntax and then walks the members with a
 * ProfileReader. Reading stops at the first fault, whose message names the member, as in
 * "facebook.friends[2].uid: is missing". parse fills a local profile and moves it to the caller
 * only at the end, so a failure leaves the caller's object as it was.
 */
#include "bridge/desktop/DDDesktopProfile.h"

#include <json/json.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <stdexcept>

#include "bridge/desktop/DDDesktopAddress.h"

namespace {

// Walks the parsed document member by member; the first fault found is kept with its path.
class ProfileReader {
public:
    // Only a reference is kept, so the error string must outlive the reader.
    explicit ProfileReader(std::string& error) : error_(error) {}

    // Returns false so that a check can report and give up in one return statement. An empty path
    // stands for the document's root.
    bool fail(const std::string& path, const std::string& what) {
        error_ = (path.empty() ? std::string("the profile") : printable(path)) + ": " + what;
        return false;
    }

    // A member name is the file's text; control characters in it must not break the message's
    // one line.
    static std::string printable(const std::string& text) {
        std::string shown;
        for (const char c : text) {
            // A line feed in a name is shown as the four characters \x0a. Bytes from 0x80 up pass
            // unchanged, so UTF-8 names stay readable.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                static constexpr char kDigits[] = "0123456789abcdef";
                shown += "\\x";
                shown += kDigits[(static_cast<unsigned char>(c) >> 4) & 0x0f];
                shown += kDigits[static_cast<unsigned char>(c) & 0x0f];
            } else {
                shown += c;
            }
        }
        return shown;
    }

    // Must succeed before members are read from the value, since JsonCpp throws when a text or a
    // number is indexed by name. Refusing unknown names reports a misspelt member instead of
    // silently ignoring it.
    bool object(const Json::Value& value, const std::string& path,
                std::initializer_list<const char*> known) {
        if (!value.isObject()) {
            return fail(path, "must be an object");
        }
        for (const std::string& name : value.getMemberNames()) {
            if (std::none_of(known.begin(), known.end(),
                             [&](const char* member) { return name == member; })) {
                return fail(join(path, name), "unknown member");
            }
        }
        return true;
    }

    bool text(const Json::Value& parent, const std::string& path, const char* name,
              std::string& out, bool required = false) {
        // The const lookup gives a null value for an absent member, so an absent member and one
        // written as null are treated alike: an optional one leaves out at its default.
        const Json::Value& value = parent[name];
        if (value.isNull()) {
            return !required || fail(join(path, name), "is missing");
        }
        if (!value.isString()) {
            return fail(join(path, name), "must be a text");
        }
        out = value.asString();
        // The limit counts bytes, so letters outside ASCII use up more than one each.
        if (out.size() > DDDesktopProfile::kMaxTextBytes) {
            return fail(
                join(path, name),
                "is longer than " + std::to_string(DDDesktopProfile::kMaxTextBytes) + " bytes");
        }
        if (std::any_of(out.begin(), out.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
            return fail(join(path, name), "holds control characters");
        }
        return true;
    }

    // Facebook user ids are decimal and are written into picture addresses as unsigned 64-bit.
    bool userId(const Json::Value& parent, const std::string& path, std::string& out) {
        if (!text(parent, path, "uid", out, true)) {
            return false;
        }
        const bool digits =
            !out.empty() && out.size() <= 20 &&
            std::all_of(out.begin(), out.end(), [](char c) { return c >= '0' && c <= '9'; });
        // Up to 19 digits fit in 64 bits whatever they are. At 20 digits both texts have the same
        // length, so comparing them as text orders them as numbers: the largest 64-bit value
        // passes and "18446744073709551616" is refused.
        if (!digits || (out.size() == 20 && out > "18446744073709551615")) {
            return fail(join(path, "uid"), "must be a decimal user id of at most 20 digits");
        }
        return true;
    }

    // An absent flag leaves out as the caller set it; parse relies on this for the timeline
    // default.
    bool flag(const Json::Value& parent, const std::string& path, const char* name, bool& out) {
        const Json::Value& value = parent[name];
        if (value.isNull()) {
            return true;
        }
        if (!value.isBool()) {
            return fail(join(path, name), "must be true or false");
        }
        out = value.asBool();
        return true;
    }

    static std::string join(const std::string& path, const std::string& name) {
        return path.empty() ? name : path + "." + name;
    }

private:
    std::string& error_;
};

bool readFacebook(ProfileReader& reader, const Json::Value& value,
                  DDDesktopProfile::Facebook& out) {
    const std::string path = "facebook";
    // The order matters: object comes first because the other checks look members up by name, and
    // the first failure skips the rest, so its message is not overwritten.
    if (!reader.object(value, path, {"uid", "name", "picture", "accessToken", "friends"}) ||
        !reader.userId(value, path, out.uid) || !reader.text(value, path, "name", out.name) ||
        !reader.text(value, path, "picture", out.picture) ||
        !reader.text(value, path, "accessToken", out.accessToken)) {
        return false;
    }
    std::string reason;
    // The picture may be left out, but one that is given must be a web address; a mail address is
    // refused as well.
    if (!out.picture.empty() &&
        DDDesktopAddress::classify(out.picture, reason) != DDDesktopAddress::Kind::Web) {
        return reader.fail("facebook.picture", "must be an http or https address");
    }
    const Json::Value& friends = value["friends"];
    if (friends.isNull()) {
        return true;
    }
    if (!friends.isArray()) {
        return reader.fail("facebook.friends", "must be a list");
    }
    if (friends.size() > DDDesktopProfile::kMaxFriends) {
        return reader.fail(
            "facebook.friends",
            "has more than " + std::to_string(DDDesktopProfile::kMaxFriends) + " friends");
    }
    for (Json::ArrayIndex i = 0; i < friends.size(); ++i) {
        const std::string at = "facebook.friends[" + std::to_string(i) + "]";
        // Made anew for each friend, so a member left out gets its default and not the value of
        // the friend before.
        DDFBFriend pal;
        if (!reader.object(friends[i], at, {"uid", "plays", "devices"}) ||
            !reader.userId(friends[i], at, pal.uid) ||
            !reader.flag(friends[i], at, "plays", pal.installed) ||
            !reader.text(friends[i], at, "devices", pal.devices)) {
            return false;
        }
        // Works because the player's own uid was read before the list.
        if (pal.uid == out.uid) {
            return reader.fail(at + ".uid", "is the player's own id");
        }
        out.friends.push_back(pal);
    }
    return true;
}

// Keeps the order of the file, which is the order in which the offer wall pays. With no credits
// member the list stays empty.
bool readCredits(ProfileReader& reader, const Json::Value& value, std::vector<int>& out) {
    if (!reader.object(value, "offerWall", {"credits"})) {
        return false;
    }
    const Json::Value& credits = value["credits"];
    if (credits.isNull()) {
        return true;
    }
    if (!credits.isArray() || credits.size() > DDDesktopProfile::kMaxCredits) {
        return reader.fail("offerWall.credits", "must be a list of at most " +
                                                    std::to_string(DDDesktopProfile::kMaxCredits) +
                                                    " whole numbers");
    }
    for (Json::ArrayIndex i = 0; i < credits.size(); ++i) {
        // isInt() also takes doubles with no fraction; a credit is written as a whole number.
        if (!credits[i].isIntegral() || !credits[i].isInt()) {
            return reader.fail("offerWall.credits[" + std::to_string(i) + "]",
                               "must be a whole number of coins within the int range");
        }
        out.push_back(credits[i].asInt());
    }
    return true;
}

// JsonCpp spreads its error text over several lines and ends it with a line feed; "a\nb\n" becomes
// "a b".
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

}  // namespace

bool DDDesktopProfile::parse(std::string_view text, DDDesktopProfile& out, std::string& error) {
    Json::CharReaderBuilder builder;
    // strictMode writes its own values for comments and the stack limit, so the two settings below
    // must come after it.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    builder.settings_["allowComments"] = true;
    // A profile is a few levels deep; deeper nesting is refused before it costs anything.
    builder.settings_["stackLimit"] = 16;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string parseErrors;
    // JsonCpp reports too deep a nesting by throwing rather than through its error text.
    bool parsed = false;
    try {
        // If this throws, parsed keeps its false, and both kinds of failure meet in the one check
        // below.
        parsed = reader->parse(text.data(), text.data() + text.size(), &root, &parseErrors);
    } catch (const std::exception& failure) {
        parseErrors = failure.what();
    }
    if (!parsed) {
        error = "not valid JSON: " + oneLine(parseErrors);
        return false;
    }
    DDDesktopProfile profile;
    ProfileReader member(error);
    if (!member.object(root, "", {"facebook", "weixin", "offerWall"})) {
        return false;
    }
    if (root.isMember("facebook")) {
        // Filling the optional is what marks the account as present; without the member it stays
        // empty and the backend refuses the login.
        profile.facebook.emplace();
        if (!readFacebook(member, root["facebook"], *profile.facebook)) {
            return false;
        }
    }
    if (root.isMember("weixin")) {
        const Json::Value& weixin = root["weixin"];
        if (!member.object(weixin, "weixin", {"installed", "timeline"}) ||
            !member.flag(weixin, "weixin", "installed", profile.weixinInstalled)) {
            return false;
        }
        // The timeline follows the installed flag unless the file says otherwise, so installed
        // must be read first: installed true alone gives both, and adding timeline false turns
        // only the timeline off.
        profile.weixinTimeline = profile.weixinInstalled;
        if (!member.flag(weixin, "weixin", "timeline", profile.weixinTimeline)) {
            return false;
        }
    }
    if (root.isMember("offerWall") &&
        !readCredits(member, root["offerWall"], profile.offerWallCredits)) {
        return false;
    }
    out = std::move(profile);
    return true;
}

bool DDDesktopProfile::load(const std::string& path, DDDesktopProfile& out, std::string& error) {
    std::error_code failure;
    // A folder or a pipe is refused before it is opened, as opening a pipe could wait for a
    // writer. A path that does not exist goes on to the open below, which reports the system's
    // reason.
    if (std::filesystem::exists(path, failure) &&
        !std::filesystem::is_regular_file(path, failure)) {
        error = "profile " + path + ": not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "profile " + path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    // One byte more than the limit: a file of exactly kMaxFileBytes passes, and a longer one shows
    // by filling the extra byte, without being read to its end.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reaching the end early sets the fail and end flags but not bad, so a short file is no error
    // here; gcount then gives its true size.
    if (in.bad()) {
        error = "profile " + path + ": cannot be read";
        return false;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) {
        error = "profile " + path + ": larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    // Kept apart from error so that the file's path can be put in front of the fault.
    std::string fault;
    if (!parse(text, out, fault)) {
        error = "profile " + path + ": " + fault;
        return false;
    }
    return true;
}
