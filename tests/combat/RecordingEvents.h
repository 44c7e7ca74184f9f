/*
 * Turns the calls of the combat event interface into text, in the order they arrive. Each override
 * starts a temporary line, streams its values into it, and the line is stored when that statement
 * ends. Tests compare the stored list, or the part of it with a given prefix, and clear it to look
 * at a later step alone.
 */
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "Classes/combat/CombatEvents.h"
#include "Classes/combat/KillLedger.h"

namespace combat {

// Writes every combat event as one line of text, so that a test can compare what happened and
// in which order with a list.
class RecordingEvents : public CombatEvents {
public:
    std::vector<std::string> lines;

    // The lines that begin with `prefix`, for tests that look at one kind of event.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The prefix \"trail\" would pick up three kinds of event, so callers need one
            // long enough to single out theirs.
            if (line.rfind(prefix, 0) == 0) {
                out.push_back(line);
            }
        }
        return out;
    }

    void DrawBulletBomb(int code, engine::Point at) override {
        Add() << "impact " << code << " " << P(at);
    }
    void ProjectileRevealed(std::size_t index) override { Add() << "revealed " << index; }
    void DrawMuzzleFlash(int weapon, engine::Point toward, std::size_t index) override {
        Add() << "flash " << weapon << " " << P(toward) << " #" << index;
    }
    void StreakMoved(std::size_t index, engine::Point to) override {
        Add() << "streak " << index << " " << P(to);
    }
    void TrailShown(std::size_t index, engine::Point at) override {
        Add() << "trail shown " << index << " " << P(at);
    }
    void ProjectileHidden(std::size_t index) override { Add() << "hidden " << index; }
    void TrailHidden(std::size_t index) override { Add() << "trail hidden " << index; }
    void TrailRemoved(std::size_t index) override { Add() << "trail removed " << index; }
    void ProjectilesCleared() override { Add() << "cleared"; }
    void ZombieTinted(std::size_t slot) override { Add() << "tint " << slot; }
    void HpBarSet(std::size_t slot, float percent) override {
        // The stream prints a whole float without decimals, so 93.0f becomes \"93\", as the
        // expected lines have it.
        Add() << "hpbar " << slot << " " << percent;
    }
    void KnockedBack(std::size_t slot) override { Add() << "knockback " << slot; }
    void HpBarBackShown(std::size_t slot) override { Add() << "hpback " << slot; }
    void MarkAttached(std::size_t slot, const char* image, engine::Point at) override {
        Add() << "mark " << slot << " " << image << " " << P(at);
    }
    void ZombieKilled(std::size_t slot, const KillRecord& record) override {
        Add() << "killed " << slot << " gold " << record.goldEarned << " progress "
              << record.progressText << (record.headShot ? " head" : " body");
    }

private:
    struct Line {
        std::vector<std::string>& lines;
        std::ostringstream text;
        // The temporary dies at the end of the full statement, after its last <<, so the text is
        // complete when it is stored.
        ~Line() { lines.push_back(text.str()); }
        template <typename T>
        Line& operator<<(const T& value) {
            text << value;
            return *this;
        }
    };
    // The Line is built directly in the caller's statement and not copied, so its destructor runs
    // once and each event gives one entry.
    Line Add() { return Line{lines, {}}; }
    static std::string P(engine::Point p) {
        std::ostringstream text;
        text << "(" << p.x << "," << p.y << ")";
        return text.str();
    }
};

}  // namespace combat
