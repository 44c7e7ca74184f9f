/*
 * Creates autoreleased byte holders, moving the vector in rather than copying it.
 */
#include "engine/base/Data.h"

namespace engine {

Data* Data::create(std::vector<std::uint8_t> bytes) {
    auto* object = new Data(std::move(bytes));
    object->autorelease();
    return object;
}

}  // namespace engine
