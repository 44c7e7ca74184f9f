/*
 * Lets a test read which commands would have been started and choose which programs count as
 * installed.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "bridge/desktop/DDProgramLauncher.h"

// Keeps the argument vectors it is asked to start instead of starting them.
class RecordingLauncher : public DDProgramLauncher {
public:
    explicit RecordingLauncher(std::vector<std::vector<std::string>>& launched,
                               std::set<std::string> installed = {"xdg-open", "xdg-email",
                                                                  "notify-send"})
        : launched_(launched), installed_(std::move(installed)) {}

    bool launch(const std::vector<std::string>& arguments) override {
        launched_.push_back(arguments);
        return true;
    }
    bool isAvailable(const std::string& program) const override {
        return installed_.count(program) != 0;
    }

private:
    // A reference, so the caller can still read the commands after giving the launcher away; that
    // vector must outlive the launcher.
    std::vector<std::vector<std::string>>& launched_;
    // Only membership counts: a program not listed here is reported as unavailable, yet launch
    // still records it and succeeds.
    std::set<std::string> installed_;
};
