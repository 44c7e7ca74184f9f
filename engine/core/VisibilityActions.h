#pragma once

#include "engine/core/ActionInstant.h"

namespace engine {

// Hides the target.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;

private:
    Hide() = default;
};

// Shows the target.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;

private:
    Show() = default;
};

}  // namespace engine
